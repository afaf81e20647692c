/*
 * Lays out a frame that is not a table as a box holding its own flow, surrounded by margins, a
 * border and padding. build reads the format and builds the flow over the frame's blocks.
 * readFormat turns an available width into the contents width and the flow's edges. setColumn
 * reads the format again only when the width or the engine generation changes, and it invalidates
 * the flow only if the contents width changed. Each layout call is passed to the flow and then
 * followed by updateSize, which recomputes the outer width and height.
 */
#include "textlayout/PlainFrameBox.h"

#include "textlayout/Fixed.h"
#include "textlayout/LayoutEngine.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

#include <limits>

PlainFrameBox::PlainFrameBox(QTextFrame *frame)
    : FrameBox(frame)
    , m_flow(frame)
{
}

void PlainFrameBox::build(LayoutEngine &engine, int first)
{
    // The frame's last block is found from the frame's last position.
    const int last = engine.document()->findBlock(frame()->lastPosition()).blockNumber();
    readFormat(engine, engine.root().right - engine.root().left);
    m_flow.build(engine, first, last);
    blockCount = m_flow.blockCount();
    // Setting -1 makes the next setColumn call read the format again.
    m_available = -1;
    updateSize();
}

bool PlainFrameBox::replaceBlocks(LayoutEngine &engine, int boxFirst, int first, int oldLast, int newLast)
{
    m_flow.replaceBlocks(engine, boxFirst, first, oldLast, newLast);
    blockCount = m_flow.blockCount();
    updateSize();
    return true;
}

void PlainFrameBox::readFormat(LayoutEngine &engine, qint32 available)
{
    const LayoutContext &context = engine.context();
    const QTextFrameFormat format = frame()->frameFormat();
    readEdges(context, format);
    // A frame inside a table cell takes the cell's width whatever its format asks.
    const bool inCell = qobject_cast<QTextTable *>(frame()->parentFrame()) != nullptr;
    qint32 frameWidth = available;
    if (!inCell) {
        // QTextLength resolves a percentage against the available width and uses that width for a
        // variable length. For example, 50% of 400 gives 200.
        frameWidth = fixed::fromReal(format.width().value(fixed::toReal(qMax(0, available))));
        if (format.width().type() == QTextLength::FixedLength)
            frameWidth = context.toDeviceFixed(frameWidth);
    }
    // For a width of 400, a border of 1, a padding of 4 and margins of 10 each, the contents width
    // is 400 - 10 - 20 = 370.
    m_contentsWidth = frameWidth - 2 * (m_border + m_padding) - m_leftMargin - m_rightMargin;
    m_fixedHeight = -1;
    if (!inCell && format.height().type() == QTextLength::FixedLength)
        m_fixedHeight = fixed::fromReal(format.height().value(-1)) - 2 * (m_border + m_padding) - m_topMargin
                        - m_bottomMargin;
    // The flow's edges sit inside the left and top decorations.
    m_flow.left = m_leftMargin + m_border + m_padding;
    m_flow.right = m_flow.left + m_contentsWidth;
    m_flow.top = m_topMargin + m_border + m_padding;
}

void PlainFrameBox::setColumn(LayoutEngine &engine, qint32 available)
{
    // An unchanged width within the same generation leaves the layout as it is.
    if (available == m_available && m_generation == engine.generation())
        return;
    const qint32 width = m_contentsWidth;
    m_available = available;
    m_generation = engine.generation();
    readFormat(engine, available);
    // Only a change in contents width throws away the flow's lines.
    if (width != m_contentsWidth)
        m_flow.invalidate(0, m_flow.items().count());
}

void PlainFrameBox::updateSize()
{
    const qint32 sides = 2 * (m_border + m_padding) + m_leftMargin + m_rightMargin;
    // Content wider than the column, such as a long word, widens the box.
    width = qMax(m_contentsWidth, m_flow.contentsWidth()) + sides;
    // The flow's bottom already includes the top decorations. A fixed height of 100 with a border
    // of 1, a padding of 4 and margins of 5 gives 100 + 10 + 10 = 120.
    height = m_fixedHeight == -1 ? qint32(m_flow.bottom()) + m_border + m_padding + m_bottomMargin
                                 : m_fixedHeight + 2 * (m_border + m_padding) + m_topMargin + m_bottomMargin;
}

void PlainFrameBox::ensure(LayoutEngine &engine, int boxFirst, qint64, qint64)
{
    // The requested range is ignored and the whole flow is laid out.
    m_flow.ensure(engine, boxFirst, 0, std::numeric_limits<qint64>::max() / 2);
    updateSize();
}

bool PlainFrameBox::layoutStep(LayoutEngine &engine, int boxFirst, const QElapsedTimer &deadline,
                               qint64 budget)
{
    const bool done = m_flow.layoutStep(engine, boxFirst, deadline, budget);
    updateSize();
    return done;
}

bool PlainFrameBox::complete(const LayoutEngine &engine) const
{
    // A box laid out in an earlier generation counts as not complete.
    return m_generation == engine.generation() && m_flow.complete(engine);
}

BlockPlace PlainFrameBox::placeBlock(LayoutEngine &engine, int boxFirst, int local)
{
    // A block can only be placed once the flow has been laid out.
    ensure(engine, boxFirst, 0, 0);
    return m_flow.placeBlock(engine, boxFirst, local);
}

void PlainFrameBox::release(LayoutEngine &engine)
{
    m_flow.release(engine);
}

void PlainFrameBox::measure(LayoutEngine &engine, int boxFirst, int mode)
{
    // As a cell measures its content: the widest word or frame, and the
    // widest paragraph unless a frame inside allows less.
    const QTextDocument *doc = engine.document();
    const HeightTree &items = m_flow.items();
    qint32 minimum = 0;
    qint32 blockMaximum = 0;
    // fixed::max here means that no nested frame has been measured yet.
    qint32 frameMaximum = fixed::max;
    qint32 frameMinimum = 0;
    int number = boxFirst;
    QTextBlock block = doc->findBlockByNumber(number);
    QTextBlockFormat previousFormat;
    bool previousBlock = false;
    for (int i = 0; i < items.count(); ++i) {
        const HeightTree::Item &item = items.item(i);
        // A nested frame stands for item.weight blocks, so the block number skips past all of
        // them.
        if (item.box) {
            FrameBox *box = engine.box(item.box);
            box->measure(engine, number, mode);
            minimum = qMax(minimum, box->minimumWidth);
            frameMaximum = qMin(frameMaximum, box->maximumWidth);
            frameMinimum = qMax(frameMinimum, box->minimumWidth);
            previousBlock = false;
            number += item.weight;
            block = doc->findBlockByNumber(number);
            continue;
        }
        const QTextBlockFormat format = block.blockFormat();
        // The paragraph is laid out with no width limit. The previous format is passed only when
        // the item before it was a paragraph.
        const BlockMetrics metrics = engine.blockLayouter().layout(block, format, 0, fixed::max,
                                                                   previousBlock ? &previousFormat : nullptr);
        // Hidden paragraphs add nothing to the widths.
        if (block.isVisible()) {
            minimum = qMax(minimum, metrics.minimumWidth);
            blockMaximum = qMax(blockMaximum, metrics.maximumWidth);
        }
        previousFormat = format;
        previousBlock = true;
        ++number;
        block = block.next();
    }
    // With no nested frame, the widest paragraph is used. With frames whose smallest maximum is
    // 300 and paragraphs up to 200, the result is 300.
    const qint32 maximum =
        frameMaximum == fixed::max && blockMaximum > 0 ? blockMaximum : qMax(frameMaximum, blockMaximum);
    minimumWidth = minimum;
    maximumWidth = qMax(maximum, frameMinimum);
    // The paragraphs now hold lines of no width limit.
    m_flow.invalidate(0, items.count());
    // The next setColumn call must lay the flow out again at a real width.
    m_available = -1;
}
