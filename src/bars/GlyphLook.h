#pragma once

#include <QPoint>

class QPainter;
class TImageList;

// How a bar item draws its glyph in its different states.
class GlyphLook
{
public:
    static void draw(QPainter &painter, const TImageList &images, int index, QPoint at, bool enabled);
    // The hot look: one pixel up and left, over a darker copy in place.
    static void drawLifted(QPainter &painter, const TImageList &images, int index, QPoint at);
};
