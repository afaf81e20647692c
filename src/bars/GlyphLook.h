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
    static void draw(QPainter &painter, const TImageList &images, int index, QPoint at, bool enabled,
                     const QColor &halo = QColor());
    // The hot look: one pixel up and left, over a darker copy in place.
    static void drawLifted(QPainter &painter, const TImageList &images, int index, QPoint at);
};
