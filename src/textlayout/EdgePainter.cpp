/*
 * Fills or strokes one side of a frame or table border, choosing the method by style. Solid, inset
 * and outset sides are filled as a rectangle or as a trapezoid cut by dw1 and dw2. Dotted and
 * dashed sides are stroked with a pen along the side's middle. Double, ridge and groove sides are
 * split into two bands, each drawn by calling draw again with a solid, inset or outset style.
 * Every call saves and restores the painter, so the recursion leaves the pen and brush as it found
 * them.
 */
#include "textlayout/EdgePainter.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {

using Style = QTextFrameFormat::BorderStyle;

// The pen for a dotted or dashed side. Styles drawn by filling get a solid pen, and any other
// style gets none. The flat cap keeps the stroke from reaching past its two ends, and a dashed
// side one pixel thick is drawn dotted.
QPen linePen(const QBrush &brush, qreal width, Style style)
{
    Qt::PenStyle pen = Qt::NoPen;
    switch (style) {
    case QTextFrameFormat::BorderStyle_Dotted: pen = Qt::DotLine; break;
    case QTextFrameFormat::BorderStyle_Dashed: pen = width == 1 ? Qt::DotLine : Qt::DashLine; break;
    case QTextFrameFormat::BorderStyle_DotDash: pen = Qt::DashDotLine; break;
    case QTextFrameFormat::BorderStyle_DotDotDash: pen = Qt::DashDotDotLine; break;
    case QTextFrameFormat::BorderStyle_Inset:
    case QTextFrameFormat::BorderStyle_Outset:
    case QTextFrameFormat::BorderStyle_Solid: pen = Qt::SolidLine; break;
    default: break;
    }
    return QPen(brush, width, pen, Qt::FlatCap);
}

} // namespace

void EdgePainter::draw(QPainter *painter, qreal x1, qreal y1, qreal x2, qreal y2, qreal dw1, qreal dw2,
                       TableEdges::Edge edge, Style style, QBrush brush)
{
    using E = TableEdges;
    painter->save();
    // The width is the side's thickness across it: the box's height for the top and bottom, and
    // its width for the left and right.
    const bool horizontal = edge == E::Top || edge == E::Bottom;
    const qreal width = horizontal ? y2 - y1 : x2 - x1;
    // Two lines and a gap need more than two pixels, so a thinner double side is drawn solid.
    if (width <= 2 && style == QTextFrameFormat::BorderStyle_Double)
        style = QTextFrameFormat::BorderStyle_Solid;

    switch (style) {
    case QTextFrameFormat::BorderStyle_Inset:
    case QTextFrameFormat::BorderStyle_Outset:
        // The lit sides of a raised or sunken border are lighter.
        if ((style == QTextFrameFormat::BorderStyle_Outset && (edge == E::Top || edge == E::Left))
            || (style == QTextFrameFormat::BorderStyle_Inset && (edge == E::Bottom || edge == E::Right)))
            brush = brush.color().lighter();
        [[fallthrough]];
    case QTextFrameFormat::BorderStyle_Solid: {
        painter->setPen(Qt::NoPen);
        painter->setBrush(brush);
        // A one-pixel side, or one whose ends are not cut, is a plain rectangle. Otherwise the
        // edge on the box's outside keeps its full length, and the inner edge is shortened by dw1
        // at the start and dw2 at the end.
        if (width == 1 || (dw1 == 0 && dw2 == 0)) {
            painter->drawRect(QRectF(x1, y1, x2 - x1, y2 - y1));
            break;
        }
        QPolygonF quad;
        switch (edge) {
        case E::Top:
            quad << QPointF(x1, y1) << QPointF(x1 + dw1, y2) << QPointF(x2 - dw2, y2) << QPointF(x2, y1);
            break;
        case E::Bottom:
            quad << QPointF(x1 + dw1, y1) << QPointF(x1, y2) << QPointF(x2, y2) << QPointF(x2 - dw2, y1);
            break;
        case E::Left:
            quad << QPointF(x1, y1) << QPointF(x1, y2) << QPointF(x2, y2 - dw2) << QPointF(x2, y1 + dw1);
            break;
        case E::Right:
            quad << QPointF(x1, y1 + dw1) << QPointF(x1, y2 - dw2) << QPointF(x2, y2) << QPointF(x2, y1);
            break;
        }
        painter->drawConvexPolygon(quad);
        break;
    }
    case QTextFrameFormat::BorderStyle_Dotted:
    case QTextFrameFormat::BorderStyle_Dashed:
    case QTextFrameFormat::BorderStyle_DotDash:
    case QTextFrameFormat::BorderStyle_DotDotDash:
        painter->setPen(linePen(brush, width, style));
        // A one-pixel side is stroked along its top or left pixel row, one pixel short of x2 and
        // y2. A thicker side is stroked along its middle, with each end pulled in by half the
        // width so the flat-capped pen stays inside the box.
        if (width == 1)
            painter->drawLine(QLineF(x1, y1, x2 - 1, y2 - 1));
        else if (horizontal)
            painter->drawLine(QLineF(x1 + width / 2, (y1 + y2) / 2, x2 - width / 2, (y1 + y2) / 2));
        else
            painter->drawLine(QLineF((x1 + x2) / 2, y1 + width / 2, (x1 + x2) / 2, y2 - width / 2));
        break;
    case QTextFrameFormat::BorderStyle_Double: {
        // Two solid lines a third of the width each.
        const int third = qRound(width / 3);
        const int cut1 = qRound(dw1 / 3);
        const int cut2 = qRound(dw2 / 3);
        const Style solid = QTextFrameFormat::BorderStyle_Solid;
        switch (edge) {
        case E::Top:
            draw(painter, x1, y1, x2, y1 + third, cut1, cut2, E::Top, solid, brush);
            draw(painter, x1 + dw1 - cut1, y2 - third, x2 - dw2 + cut1, y2, cut1, cut2, E::Top, solid, brush);
            break;
        case E::Left:
            draw(painter, x1, y1, x1 + third, y2, cut1, cut2, E::Left, solid, brush);
            draw(painter, x2 - third, y1 + dw1 - cut1, x2, y2 - dw2 + cut2, cut1, cut2, E::Left, solid,
                 brush);
            break;
        case E::Bottom:
            draw(painter, x1 + dw1 - cut1, y1, x2 - dw2 + cut2, y1 + third, cut1, cut2, E::Bottom, solid,
                 brush);
            draw(painter, x1, y2 - third, x2, y2, cut1, cut2, E::Bottom, solid, brush);
            break;
        case E::Right:
            draw(painter, x2 - third, y1, x2, y2, cut1, cut2, E::Right, solid, brush);
            draw(painter, x1, y1 + dw1 - cut1, x1 + third, y2 - dw2 + cut2, cut1, cut2, E::Right, solid,
                 brush);
            break;
        }
        break;
    }
    case QTextFrameFormat::BorderStyle_Ridge:
    case QTextFrameFormat::BorderStyle_Groove: {
        // A sunken half and a raised half, or the other way round.
        const Style first = style == QTextFrameFormat::BorderStyle_Groove
                                ? QTextFrameFormat::BorderStyle_Inset
                                : QTextFrameFormat::BorderStyle_Outset;
        const Style second = style == QTextFrameFormat::BorderStyle_Groove
                                 ? QTextFrameFormat::BorderStyle_Outset
                                 : QTextFrameFormat::BorderStyle_Inset;
        // The outer half is cut by half of dw1 and dw2, rounded down, and the inner half starts
        // that far in. For a top side 5 thick with dw1 5, half is 3 (2.5 rounded away from zero):
        // the outer band covers y1 to y1 + 3, and the inner band starts 2 in.
        const int cut1 = int(std::floor(dw1 / 2));
        const int cut2 = int(std::floor(dw2 / 2));
        const int half = qRound(width / 2);
        switch (edge) {
        case E::Top:
            draw(painter, x1, y1, x2, y1 + half, cut1, cut2, E::Top, first, brush);
            draw(painter, x1 + cut1, y1 + half, x2 - cut2, y2, cut1, cut2, E::Top, second, brush);
            break;
        case E::Bottom:
            draw(painter, x1, y1 + half, x2, y2, cut1, cut2, E::Bottom, first, brush);
            draw(painter, x1 + cut1, y1, x2 - cut2, y1 + half, cut1, cut2, E::Bottom, second, brush);
            break;
        case E::Left:
            draw(painter, x1, y1, x1 + half, y2, cut1, cut2, E::Left, first, brush);
            draw(painter, x1 + half, y1 + cut1, x2, y2 - cut2, cut1, cut2, E::Left, second, brush);
            break;
        case E::Right:
            draw(painter, x1 + half, y1, x2, y2, cut1, cut2, E::Right, first, brush);
            draw(painter, x1, y1 + cut1, x1 + half, y2 - cut2, cut1, cut2, E::Right, second, brush);
            break;
        }
        break;
    }
    default: break;
    }
    painter->restore();
}
