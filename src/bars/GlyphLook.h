#pragma once

#include <QColor>
#include <QPoint>

class QPainter;
class TImageList;

// How a bar item draws its glyph in its different states.
class GlyphLook
{
public:
    // A valid `halo` outlines the glyph in that colour, one pixel wide.
    static void draw(QPainter &painter, const TImageList &images, int index, QPoint at,
                     const QColor &halo = QColor());
    // The disabled look: the glyph's shape filled with `colour`.
    static void drawDisabled(QPainter &painter, const TImageList &images, int index, QPoint at,
                             const QColor &colour);
    // The hot look: one pixel up and left, over a darker copy in place.
    static void drawLifted(QPainter &painter, const TImageList &images, int index, QPoint at);
};
