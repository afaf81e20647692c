#pragma once

#include "textlayout/TableEdges.h"

#include <QBrush>
#include <QTextFrameFormat>

class QPainter;

// Draws one side of a border in one of the frame styles, as style sheet
// borders are drawn: the box from (x1, y1) to (x2, y2), with its ends cut
// aslant by dw1 and dw2 where it meets the neighbouring sides.
class EdgePainter
{
public:
    static void draw(QPainter *painter, qreal x1, qreal y1, qreal x2, qreal y2, qreal dw1, qreal dw2,
                     TableEdges::Edge edge, QTextFrameFormat::BorderStyle style, QBrush brush);
};
