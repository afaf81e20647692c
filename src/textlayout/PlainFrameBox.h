#pragma once

#include "textlayout/Flow.h"
#include "textlayout/FrameBox.h"

// A frame that is not a table: margins, a border and padding around a flow
// of its own, as wide as its format asks or as its column; in a table cell,
// as wide as the cell, whatever its format asks, as the document's own
// layout has it. It is laid out whole when it is first needed.
class PlainFrameBox : public FrameBox
{
public:
    explicit PlainFrameBox(QTextFrame *frame);

    const Flow &flow() const { return m_flow; }
    Flow &flow() { return m_flow; }

    void build(LayoutEngine &engine, int first) override;
    bool replaceBlocks(LayoutEngine &engine, int boxFirst, int first, int oldLast, int newLast) override;
    void setColumn(LayoutEngine &engine, qint32 available) override;
    void ensure(LayoutEngine &engine, int boxFirst, qint64 top, qint64 bottom) override;
    bool layoutStep(LayoutEngine &engine, int boxFirst, const QElapsedTimer &deadline,
                    qint64 budget) override;
    bool complete(const LayoutEngine &engine) const override;
    BlockPlace placeBlock(LayoutEngine &engine, int boxFirst, int local) override;
    void release(LayoutEngine &engine) override;
    void measure(LayoutEngine &engine, int boxFirst, int mode) override;

private:
    void readFormat(LayoutEngine &engine, qint32 available);
    void updateSize();

    Flow m_flow;
    qint32 m_available = -1;
    quint32 m_generation = 0;
    qint32 m_contentsWidth = 0;
    qint32 m_fixedHeight = -1;
};
