#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTextFrame>

class LayoutContext;
class LayoutEngine;

// Where a paragraph was placed: its text layout's position, relative to the
// box asked, in 64ths of a pixel.
struct BlockPlace
{
    qint64 x = 0;
    qint64 y = 0;
    bool valid = false;
};

// A frame standing in a flow, as one of its items: a table, or a frame with
// margins, border and padding around a flow of its own. The flow keeps the
// box's height among its items and asks it for the rest.
class FrameBox
{
public:
    explicit FrameBox(QTextFrame *frame);
    virtual ~FrameBox();
    FrameBox(const FrameBox &) = delete;
    FrameBox &operator=(const FrameBox &) = delete;

    QTextFrame *frame() const { return m_frame; }
    bool isTable() const { return m_table; }

    // Makes the box's items from the document; the box's first paragraph is
    // number `first`. Nothing is laid out.
    virtual void build(LayoutEngine &engine, int first) = 0;
    // Takes an edit that replaced paragraphs [first, oldLast] by
    // [first, newLast], counted from the box's first paragraph, all of them
    // inside the box. False when the box's structure changed, and the box
    // must be built again.
    virtual bool replaceBlocks(LayoutEngine &engine, int boxFirst, int first, int oldLast, int newLast) = 0;
    // Gives the box the width of the column it stands in; the box lays
    // itself out again where that changes its width.
    virtual void setColumn(LayoutEngine &engine, qint32 available) = 0;
    // Lays out what is not laid out yet between `top` and `bottom`, in the
    // box's coordinates.
    virtual void ensure(LayoutEngine &engine, int boxFirst, qint64 top, qint64 bottom) = 0;
    // Lays out what is left in document order until `deadline` passes; true
    // once nothing is left.
    virtual bool layoutStep(LayoutEngine &engine, int boxFirst, const QElapsedTimer &deadline,
                            qint64 budget) = 0;
    // Whether nothing in the box waits for its layout.
    virtual bool complete(const LayoutEngine &engine) const = 0;
    // Lays out paragraph `local` (counted from the box's first) and says
    // where it stands in the box.
    virtual BlockPlace placeBlock(LayoutEngine &engine, int boxFirst, int local) = 0;
    // Gives back the boxes of the frames inside this one.
    virtual void release(LayoutEngine &engine) = 0;
    // Finds minimumWidth and maximumWidth as a table cell holding the box
    // sizes its column by: with words broken anywhere for mode 1.
    virtual void measure(LayoutEngine &engine, int boxFirst, int mode) = 0;

    // Paragraphs inside the box.
    int blockCount = 0;
    // Left edge in the flow it stands in.
    qint32 x = 0;
    // A floating frame stands beside the paragraphs at floatY in its flow,
    // taking no slot of its own.
    bool floating = false;
    qint64 floatY = 0;
    qint32 width = 0;
    qint32 height = 0;
    // The narrowest the box can be, and as wide as it would like to be.
    qint32 minimumWidth = 0;
    qint32 maximumWidth = 0;

    // The frame's own margins, border and padding, as its format was last
    // read, in 64ths of a pixel.
    qint32 topMargin() const { return m_topMargin; }
    qint32 bottomMargin() const { return m_bottomMargin; }
    qint32 leftMargin() const { return m_leftMargin; }
    qint32 rightMargin() const { return m_rightMargin; }
    qint32 border() const { return m_border; }
    qint32 padding() const { return m_padding; }

protected:
    // Reads the margins, border and padding of the frame's `format`, in
    // device pixels rounded as the document's own layout rounds them.
    void readEdges(const LayoutContext &context, const QTextFrameFormat &format);

    qint32 m_topMargin = 0;
    qint32 m_bottomMargin = 0;
    qint32 m_leftMargin = 0;
    qint32 m_rightMargin = 0;
    qint32 m_border = 0;
    qint32 m_padding = 0;

private:
    QPointer<QTextFrame> m_frame;
    bool m_table;
};
