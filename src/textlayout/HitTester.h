#pragma once

#include <QPointF>

class Flow;
class FrameBox;
class LayoutEngine;
class QTextBlock;
class QTextLayout;
class TableBox;

// Finds the document position at a point, as the document's own layout
// finds it: inside a line the nearest place between characters (or the
// character itself for an exact hit), above or below a paragraph its start
// or its end, in a table the cell the point falls in.
class HitTester
{
public:
    enum Hit { Before, After, Inside, Exact };

    explicit HitTester(LayoutEngine &engine);

    // The position at `point`, in document coordinates; -1 for an exact hit
    // that hits nothing.
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy);

private:
    Hit testFlow(const Flow &flow, int flowFirst, const QPointF &point, Hit hit, int *position, bool inRoot);
    Hit testBlock(const QTextBlock &block, const QPointF &point, int *position);
    Hit testFrame(FrameBox *box, int boxFirst, const QPointF &point, int *position);
    Hit testTable(TableBox *box, int boxFirst, const QPointF &point, int *position);

    LayoutEngine &m_engine;
    Qt::HitTestAccuracy m_accuracy = Qt::FuzzyHit;
    QTextLayout *m_layout = nullptr;
};
