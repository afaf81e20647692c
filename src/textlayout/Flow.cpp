/*
 * Keeps the paragraphs and frames of one flow as items of a height tree, in document order. A
 * paragraph is one item of weight one, and a frame box is one item weighted by its paragraph
 * count; each height stays an estimate until the item is laid out. Layout is lazy: ensure lays out
 * the items that meet a y range, layoutStep goes on from m_scan until a deadline, and placeBlock
 * lays out the item holding the paragraph asked for. An item is fresh while its state holds the
 * engine's generation, and m_fresh counts such items. A flow with floats is instead laid out
 * whole, top down, through Placer, which keeps m_floats.
 */
#include "textlayout/Flow.h"

#include "textlayout/Fixed.h"
#include "textlayout/FloatSpace.h"
#include "textlayout/FrameBox.h"
#include "textlayout/LayoutEngine.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <limits>

namespace {

using Item = HeightTree::Item;

// A frame made for an inline object, such as a floating picture, has no
// paragraphs of its own and is no item of a flow.
bool holdsText(const QTextFrame *frame)
{
    // A first position past the last means the frame holds no characters at all.
    return frame->firstPosition() <= frame->lastPosition();
}

// Whether the empty paragraph `block` just before a table hides in the
// table's border, as it does in the document's own layout, moving what
// follows only by its margin.
bool hidesBeforeTable(const QTextBlock &block, const QTextBlockFormat &format)
{
    // A length of one is the paragraph separator alone. A ruler or a background would show, so a
    // paragraph with either is laid out like any other.
    return block.length() == 1 && !format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)
           && !format.hasProperty(QTextFormat::BackgroundBrush);
}

} // namespace

Flow::Flow(QTextFrame *owner)
    : m_owner(owner)
{
}

void Flow::build(LayoutEngine &engine, int first, int last)
{
    // The old items' boxes go back to the engine before the items are replaced. The counts start
    // again, so the next step scans from the first item.
    release(engine);
    m_items.replace(0, m_items.count(), makeItems(engine, first, last));
    m_fresh = 0;
    m_scan = 0;
}

std::vector<Item> Flow::makeItems(LayoutEngine &engine, int first, int last)
{
    std::vector<Item> items;
    const QTextDocument *doc = engine.document();
    QTextBlock block = doc->findBlockByNumber(first);
    if (!block.isValid())
        return items;
    // The frames in order; only those ending at the first paragraph or
    // later are read.
    const QList<QTextFrame *> children = m_owner->childFrames();
    // The predicate needs the frames sorted by position; this finds the first frame that ends at
    // or after the first paragraph's start.
    auto child = std::lower_bound(
        children.cbegin(), children.cend(), block.position(),
        [](const QTextFrame *frame, int position) { return frame->lastPosition() < position; });
    const int end = doc->findBlockByNumber(last).position() + doc->findBlockByNumber(last).length();
    // Frames without text are passed over. One that starts before the range's end and is not in
    // the flow marks the flow as having floats, which makes it lay out whole.
    const auto skipObjects = [&] {
        while (child != children.cend() && !holdsText(*child)) {
            // A picture floated beside the text.
            if ((*child)->firstPosition() <= end
                && (*child)->frameFormat().position() != QTextFrameFormat::InFlow)
                m_hasFloats = true;
            ++child;
        }
    };
    skipObjects();
    const qint32 width = right - left;
    const int count = last - first + 1;
    // When last comes before first the count is negative, and nothing is reserved.
    items.reserve(size_t(qMax(count, 0)));
    for (int number = first; number <= last && block.isValid();) {
        Item item;
        // A frame starting at or before this paragraph becomes one item for all its paragraphs. A
        // table from paragraph 10 to 14 gets weight 5, and the next item starts at paragraph 15.
        if (child != children.cend() && (*child)->firstPosition() <= block.position()) {
            QTextFrame *frame = *child++;
            skipObjects();
            const int frameLast = doc->findBlock(frame->lastPosition()).blockNumber();
            std::unique_ptr<FrameBox> box = engine.makeBox(frame);
            box->floating = frame->frameFormat().position() != QTextFrameFormat::InFlow;
            m_hasFloats = m_hasFloats || box->floating;
            box->build(engine, number);
            item.weight = frameLast - number + 1;
            item.height = box->height;
            item.width = box->width;
            // The engine owns the box, and the item keeps its handle; a handle of zero stands for
            // a paragraph.
            item.box = engine.addBox(std::move(box));
            number = frameLast + 1;
            block = doc->findBlockByNumber(number);
        } else {
            // A paragraph gets only a height estimated for the column's width until it is laid
            // out.
            item.height = engine.blockLayouter().estimate(block, width);
            ++number;
            block = block.next();
        }
        items.push_back(item);
    }
    return items;
}

void Flow::replaceBlocks(LayoutEngine &engine, int flowFirst, int first, int oldLast, int newLast)
{
    // Paragraph numbers here are local to the flow: first to oldLast before the edit, and first to
    // newLast after it. So change is how many paragraphs the edit added, and it is negative when
    // paragraphs were removed.
    const int change = newLast - oldLast;
    const HeightTree::Place from = m_items.findWeight(first);
    const HeightTree::Place to = m_items.findWeight(oldLast);
    // When both ends fall in one frame item, the frame takes the edit only if it still starts at
    // the same paragraph and now ends change paragraphs later. For a frame of weight 5 at local
    // 10, an edit at 12 adding 2 paragraphs needs the frame to end at 16, and the box hears of it
    // in its own numbers, with 12 becoming 2.
    if (from.index == to.index && from.index < m_items.count()) {
        Item item = m_items.item(from.index);
        FrameBox *box = item.box ? engine.box(item.box) : nullptr;
        const QTextDocument *doc = engine.document();
        const int boxFirst = flowFirst + int(from.weightBefore);
        // An edit inside a frame that stays where it was goes to the frame.
        if (box && box->frame() && holdsText(box->frame())
            && doc->findBlock(box->frame()->firstPosition()).blockNumber() == boxFirst
            && doc->findBlock(box->frame()->lastPosition()).blockNumber()
                   == boxFirst + item.weight - 1 + change
            && box->replaceBlocks(engine, boxFirst, first - int(from.weightBefore),
                                  oldLast - int(from.weightBefore), newLast - int(from.weightBefore))) {
            if (isFresh(engine, from.index))
                --m_fresh;
            item.weight += change;
            item.height = box->height;
            // The new height is only what the box has so far. The item turns stale, so the next
            // ensure or step lays the frame out again.
            item.state = 0;
            m_items.setItem(from.index, item);
            m_scan = std::min(m_scan, from.index);
            return;
        }
    }
    // Past the last item, to.index equals the count, and there is no item there to take.
    const int count = to.index - from.index + (to.index < m_items.count() ? 1 : 0);
    for (int i = from.index; i < from.index + count; ++i) {
        const Item &item = m_items.item(i);
        if (isFresh(engine, i))
            --m_fresh;
        if (item.box)
            engine.releaseBox(item.box);
    }
    // Items are rebuilt whole, from the first replaced item's first paragraph to the last replaced
    // item's last, moved by change. Items covering local 3 to 8, with one paragraph added, become
    // items for 3 to 9.
    const qint64 end =
        to.index < m_items.count() ? to.weightBefore + m_items.item(to.index).weight : to.weightBefore;
    const std::vector<Item> items =
        makeItems(engine, flowFirst + int(from.weightBefore), flowFirst + int(end) - 1 + change);
    m_items.replace(from.index, count, items);
    // The paragraphs around keep a gap that depends on their neighbours.
    invalidate(from.index - 1, 1);
    invalidate(from.index + int(items.size()), 1);
    // The scan goes back to the paragraph before, so the next step lays out what was invalidated.
    m_scan = std::min(m_scan, std::max(0, from.index - 1));
}

void Flow::release(LayoutEngine &engine)
{
    // The handles stay in the items; build replaces those items right after.
    for (int i = 0; i < m_items.count(); ++i) {
        if (const quint32 box = m_items.item(i).box)
            engine.releaseBox(box);
    }
}

// Each floating box among the first end items, with the document number of its first paragraph,
// counted up from flowFirst by the weights.
std::vector<std::pair<FrameBox *, int>> Flow::floatingBefore(const LayoutEngine &engine, int flowFirst,
                                                             int end) const
{
    std::vector<std::pair<FrameBox *, int>> boxes;
    if (!m_hasFloats)
        return boxes;
    int number = flowFirst;
    for (int i = 0; i < std::min(end, m_items.count()); ++i) {
        const Item &item = m_items.item(i);
        if (item.box && engine.box(item.box)->floating)
            boxes.emplace_back(engine.box(item.box), number);
        number += int(item.weight);
    }
    return boxes;
}

bool Flow::isFresh(const LayoutEngine &engine, int index) const
{
    // The state's generation bits hold the generation in which the item was last laid out.
    return (m_items.item(index).state & GenerationMask) == engine.generation();
}

int Flow::freshCount(const LayoutEngine &engine) const
{
    // Once the generation has moved on, no item is fresh, so the count is reset instead of lowered
    // item by item.
    if (m_freshGeneration != engine.generation()) {
        m_freshGeneration = engine.generation();
        m_fresh = 0;
    }
    return m_fresh;
}

void Flow::markFresh(LayoutEngine &engine, Item &item)
{
    // freshCount runs first, so a count from an older generation is dropped before this item is
    // added. An item that is already fresh is not counted twice.
    if ((item.state & GenerationMask) != engine.generation()) {
        freshCount(engine);
        ++m_fresh;
    }
    item.state = (item.state & ~GenerationMask) | engine.generation();
}

void Flow::invalidate(int index, int count)
{
    // The range is clamped to the items, so an index of -1 or one past the end does nothing. The
    // count drops only for items that are fresh in the generation it counts.
    for (int i = std::max(0, index); i < std::min(m_items.count(), index + count); ++i) {
        Item item = m_items.item(i);
        if ((item.state & GenerationMask) == m_freshGeneration && m_fresh > 0)
            --m_fresh;
        item.state &= ~GenerationMask;
        m_items.setItem(i, item);
        m_scan = std::min(m_scan, i);
    }
}

bool Flow::complete(const LayoutEngine &engine) const
{
    return freshCount(engine) == m_items.count();
}

void Flow::layoutItem(LayoutEngine &engine, int index, const QTextBlock &block)
{
    // A frame goes to layoutFrame even when fresh, and layoutFrame lays out only what its box
    // still lacks.
    if (m_items.item(index).box)
        layoutFrame(engine, index, block);
    else if (!isFresh(engine, index))
        layoutBlock(engine, index, block);
}

qint32 Flow::layoutBlock(LayoutEngine &engine, int index, const QTextBlock &block, FloatSpace *floats,
                         qint64 slot)
{
    Item item = m_items.item(index);
    // The neighbours decide the gap and the rules around tables. Only a paragraph before gives its
    // format for the gap, and a frame before counts only when it is a table.
    const Item *before = index > 0 ? &m_items.item(index - 1) : nullptr;
    const Item *after = index + 1 < m_items.count() ? &m_items.item(index + 1) : nullptr;
    const FrameBox *tableBefore = before && before->box ? engine.box(before->box) : nullptr;
    if (tableBefore && !tableBefore->isTable())
        tableBefore = nullptr;
    const bool tableAfter = after && after->box && engine.box(after->box)->isTable();

    const QTextBlockFormat format = block.blockFormat();
    QTextBlockFormat previousFormat;
    if (before && !before->box)
        previousFormat = block.previous().blockFormat();
    const QTextBlockFormat *previous = before && !before->box ? &previousFormat : nullptr;
    // Floating pictures met in the lines go to this flow's floats, if any.
    FloatSpace *outer = engine.swapFloats(floats);
    const BlockMetrics metrics =
        engine.blockLayouter().layout(block, format, left, right, previous, floats, slot);
    engine.swapFloats(outer);
    item.height = metrics.height;
    item.lead = metrics.lead;
    item.width = metrics.width;
    item.state &= ~AfterTable;
    // Such a paragraph moves what follows only by the larger margin: a bottom margin of 6 before
    // it and its own top margin of 10 give 10 pixels, which is 640 units.
    if (tableAfter && hidesBeforeTable(block, format)) {
        const qreal margin = qMax(previous ? previous->bottomMargin() : 0.0, format.topMargin());
        item.height = fixed::fromReal(margin);
    } else if (tableBefore && block.isVisible()) {
        QTextLayout *layout = block.layout();
        if (block.length() == 1) {
            // Shown at the table's bottom right corner, taking no room.
            item.state |= AfterTable;
            item.height = 0;
            // The negative lead lifts the layout by its own height, so it ends where the table
            // ends, and blockPlace puts it at the table's right end.
            item.lead = -fixed::fromReal(layout->boundingRect().height());
        } else if (block.text().at(0) == QChar::LineSeparator && layout->lineCount() > 0) {
            // The line break that starts it moves up beside the table.
            const qint32 height = fixed::fromReal(layout->lineAt(0).height());
            item.height -= height;
            item.lead -= height;
            // The first line goes to the table's right end, relative to the layout at the flow's
            // left. The lowered lead brings the next lines up to where the paragraph would have
            // started.
            layout->lineAt(0).setPosition(
                QPointF(fixed::toReal(tableBefore->x + tableBefore->width - left), 0));
        }
    }
    markFresh(engine, item);
    m_items.setItem(index, item);
    // The height leaves out how far lines were pushed below floats; layoutWhole adds that to the
    // slot of what follows.
    return metrics.skipped;
}

void Flow::layoutFrame(LayoutEngine &engine, int index, const QTextBlock &block)
{
    Item item = m_items.item(index);
    FrameBox *box = engine.box(item.box);
    const int boxFirst = block.blockNumber();
    const qint32 oldWidth = box->width;
    // The box is laid out for the flow's column. While it is incomplete, only its top is laid out
    // here.
    box->setColumn(engine, right - left);
    if (!box->complete(engine))
        box->ensure(engine, boxFirst, 0, 0);
    placeFrame(box, left, right);
    item.height = box->height;
    item.width = box->width;
    // Only a complete box makes the item fresh, so ensure and layoutStep come back to a box that
    // is not finished.
    if (box->complete(engine))
        markFresh(engine, item);
    m_items.setItem(index, item);
    // The paragraph after a table takes its x from the table's width, so it is laid out again.
    if (box->width != oldWidth)
        invalidate(index + 1, 1);
}

void Flow::placeFrame(FrameBox *box, qint32 from, qint32 to) const
{
    box->x = from;
    // Frames other than tables, and tables that fill the room, stay at the room's left edge. A
    // centred table 3200 wide, in room from 640 to 6400 with right at 6400, gets x = 640 + 1600 =
    // 2240.
    if (!box->isTable() || to - from <= box->width)
        return;
    // Aligned only where there is room; the document's own layout counts the
    // room's left edge twice for the right and the middle.
    const Qt::Alignment alignment =
        static_cast<QTextTable *>(box->frame())->format().alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignRight)
        box->x += right - box->width;
    else if (alignment & Qt::AlignHCenter)
        box->x += (right - box->width) / 2;
}

// The floats of a flow being laid out whole, placed as the paragraphs and
// frames before them are laid out.
class Flow::Placer : public FloatSpace
{
public:
    Placer(Flow &flow, LayoutEngine &engine)
        : m_flow(flow)
        , m_engine(engine)
    {
    }

    // Only floats that are placed and stand at y count, each over the span from its y down to just
    // above its bottom. A left float pushes the left edge to its right end, and a right float
    // pulls the right edge back to its x.
    void margins(qint64 y, qint32 *left, qint32 *right) const override
    {
        for (const Float &f : m_flow.m_floats) {
            if (!f.placed || f.y > y || f.y + f.height <= y)
                continue;
            if (leftFloat(f))
                *left = qMax<qint32>(*left, qint32(f.x + f.width));
            else
                *right = qMin<qint32>(*right, qint32(f.x));
        }
    }

    qint64 findY(qint64 y, qint32 width) const override
    {
        // The width is capped at the column's, so a picture wider than the column still finds a y:
        // the first one clear of floats. Each pass moves below the nearest float bottom at y. With
        // a left float 3200 wide from 0 to 640 in a column 6400 wide, a width of 4000 asked for at
        // 0 gets 640.
        width = qMin(width, m_flow.right - m_flow.left);
        for (;;) {
            qint32 left = m_flow.left;
            qint32 right = m_flow.right;
            margins(y, &left, &right);
            if (right - left >= width)
                return y;
            // Below the float that narrows the line most closely.
            qint64 next = std::numeric_limits<qint64>::max();
            for (const Float &f : m_flow.m_floats) {
                if (f.placed && f.y <= y && f.y + f.height > y)
                    next = qMin(next, f.y + f.height);
            }
            // No float stands at y, so nothing further down can widen the room.
            if (next == std::numeric_limits<qint64>::max())
                return y;
            y = next;
        }
    }

    void setLineY(qint64 y) override { m_lineY = y; }

    void placeInline(QTextFrame *frame, const QTextLine *line) override
    {
        Float &f = entry(frame, m_engine.inlineSize(frame));
        // While unplaced, the picture does not narrow the room measured for its own line.
        f.placed = false;
        if (line) {
            qint32 left = m_flow.left;
            qint32 right = m_flow.right;
            margins(m_lineY, &left, &right);
            // When the line's text and the picture do not fit side by side, the picture waits,
            // listed once, for placePending after the line. Without a line, it is placed at the
            // line's y.
            if (right - left < fixed::fromReal(line->naturalTextWidth()) + f.width) {
                if (std::find(m_pending.begin(), m_pending.end(), frame) == m_pending.end())
                    m_pending.push_back(frame);
                return;
            }
        }
        place(f, m_lineY);
    }

    void placePending(qint64 y) override
    {
        // Each waiting picture is placed at y, or at the first y below it that has room.
        for (QTextFrame *frame : m_pending)
            place(entry(frame, m_engine.inlineSize(frame)), y);
        m_pending.clear();
    }

    void dropPending() override { m_pending.clear(); }

    // A floating frame met in the flow, at `y`.
    void placeFrame(FrameBox *box, qint64 y)
    {
        // A floating frame's size comes from its laid-out box rather than from an inline size, and
        // the frame takes its place anew at each layout.
        Float &f = entry(box->frame(), QSize());
        f.width = box->width;
        f.height = box->height;
        f.placed = false;
        place(f, y);
        box->x = qint32(f.x);
        box->floatY = f.y;
    }

private:
    static bool leftFloat(const Float &f)
    {
        return f.frame->frameFormat().position() == QTextFrameFormat::FloatLeft;
    }

    // Finds the frame's float, or appends one with size. The size is taken only when the float is
    // created, and the returned reference holds until the next entry call appends.
    Float &entry(QTextFrame *frame, const QSizeF &size)
    {
        for (Float &f : m_flow.m_floats) {
            if (f.frame == frame)
                return f;
        }
        Float f;
        f.frame = frame;
        f.width = fixed::fromReal(size.width());
        f.height = fixed::fromReal(size.height());
        m_flow.m_floats.push_back(f);
        return m_flow.m_floats.back();
    }

    void place(Float &f, qint64 y)
    {
        y = findY(y, f.width);
        qint32 left = m_flow.left;
        qint32 right = m_flow.right;
        margins(y, &left, &right);
        // A left float stands at the left end of the free room, and a right float against its
        // right end.
        f.x = leftFloat(f) ? left : right - f.width;
        f.y = y;
        f.placed = true;
    }

    Flow &m_flow;
    LayoutEngine &m_engine;
    std::vector<QTextFrame *> m_pending;
    qint64 m_lineY = 0;
};

void Flow::layoutWhole(LayoutEngine &engine, int flowFirst)
{
    // The placer stands in for the engine's floats throughout, so pictures met in any line of the
    // flow are placed on it, and all floats are placed again from scratch.
    Placer placer(*this, engine);
    FloatSpace *outer = engine.swapFloats(&placer);
    m_floats.clear();
    const QTextDocument *doc = engine.document();
    qint64 y = top;
    // The document's own layout places the paragraphs that follow lines
    // moved below floats as if the lines had not moved, and frames and
    // floats there too, but keeps the lines it broke before it knew where
    // they would stand: at `y + skipped`.
    qint64 skipped = 0;
    int number = flowFirst;
    QTextBlock block = doc->findBlockByNumber(number);
    for (int i = 0; i < m_items.count(); ++i) {
        Item item = m_items.item(i);
        if (item.box) {
            FrameBox *box = engine.box(item.box);
            box->setColumn(engine, right - left);
            // A frame is laid out whole, to an end far past any height, because its height decides
            // where the floats and lines below it stand.
            box->ensure(engine, number, 0, std::numeric_limits<qint64>::max() / 2);
            // A floating frame takes no room in the flow; it stands where the placer put it.
            if (box->floating) {
                placer.placeFrame(box, y);
                item.lead = 0;
                item.height = 0;
            } else {
                qint32 from = left;
                qint32 to = right;
                placer.margins(y, &from, &to);
                qint64 at = y;
                // A frame too wide for the room beside the floats goes down to the first y where
                // it fits, and its lead holds that distance.
                if (to - from < box->width) {
                    at = placer.findY(y, box->width);
                    from = left;
                    to = right;
                    placer.margins(at, &from, &to);
                }
                placeFrame(box, from, to);
                item.lead = qint32(at - y);
                // Where the lines below were broken, the frame stood as
                // far down as the lines before it reached.
                qint64 broken = y + skipped;
                qint32 brokenFrom = left;
                qint32 brokenTo = right;
                placer.margins(broken, &brokenFrom, &brokenTo);
                if (brokenTo - brokenFrom < box->width)
                    broken = placer.findY(broken, box->width);
                // skipped becomes how much lower the frame stood where the lines below were
                // broken, or zero when it stood no lower.
                skipped = qMax<qint64>(0, broken - at);
                item.height = item.lead + box->height;
            }
            item.width = box->width;
            markFresh(engine, item);
            m_items.setItem(i, item);
            number += item.weight;
            block = doc->findBlockByNumber(number);
        } else {
            // The paragraph is laid out in its slot moved down by the skip so far, and its own
            // skip adds to that.
            skipped += layoutBlock(engine, i, block, &placer, y + skipped);
            ++number;
            block = block.next();
        }
        y += m_items.item(i).height;
    }
    // Floats reaching below the last item make the flow taller.
    m_floatBottom = 0;
    for (const Float &f : m_floats) {
        if (f.placed)
            m_floatBottom = qMax(m_floatBottom, f.y + f.height);
    }
    engine.swapFloats(outer);
}

void Flow::ensure(LayoutEngine &engine, int flowFirst, qint64 from, qint64 to)
{
    if (m_items.count() == 0)
        return;
    // A flow with floats is laid out whole first, because each line depends on the floats above
    // it.
    if (m_hasFloats && !complete(engine))
        layoutWhole(engine, flowFirst);
    const QTextDocument *doc = engine.document();
    // Starts one item before the item at from, or at the first item.
    int index = std::max(0, m_items.findHeight(from - top).index - 1);
    const HeightTree::Place start = m_items.at(index);
    qint64 slot = top + start.heightBefore;
    int number = flowFirst + int(start.weightBefore);
    QTextBlock block = doc->findBlockByNumber(number);
    while (index < m_items.count() && slot <= to) {
        Item item = m_items.item(index);
        if (item.box) {
            FrameBox *box = engine.box(item.box);
            if (!isFresh(engine, index))
                layoutFrame(engine, index, block);
            // Only the part of an unfinished box that meets the range is laid out, in the box's
            // own coordinates, and the item then takes its new height.
            if (!box->complete(engine)) {
                box->ensure(engine, number, from - slot, to - slot);
                layoutFrame(engine, index, block);
            }
        } else if (!isFresh(engine, index) || (block.isVisible() && block.layout()->lineCount() == 0)) {
            layoutBlock(engine, index, block);
        }
        // The item is read again, so the next slot follows the height just laid out.
        item = m_items.item(index);
        slot += item.height;
        number += item.weight;
        block = item.box ? doc->findBlockByNumber(number) : block.next();
        ++index;
    }
}

bool Flow::layoutStep(LayoutEngine &engine, int flowFirst, const QElapsedTimer &deadline, qint64 budget)
{
    if (m_hasFloats && !complete(engine))
        layoutWhole(engine, flowFirst);
    // With nothing fresh, as after the generation changes, m_fresh is zero and the scan restarts
    // at the first item.
    if (freshCount(engine) == 0)
        m_scan = std::min(m_scan, m_fresh);
    // Past the end, the scan wraps to the top, where invalidated items may be waiting.
    if (m_scan >= m_items.count())
        m_scan = 0;
    const QTextDocument *doc = engine.document();
    int index = m_scan;
    int number = flowFirst + int(m_items.at(index).weightBefore);
    QTextBlock block = doc->findBlockByNumber(number);
    while (index < m_items.count()) {
        // The deadline is checked before each item, so one long paragraph can overrun it.
        if (deadline.elapsed() >= budget) {
            m_scan = index;
            return false;
        }
        const Item &item = m_items.item(index);
        if (item.box) {
            FrameBox *box = engine.box(item.box);
            if (!isFresh(engine, index)) {
                box->setColumn(engine, right - left);
                // A box steps with the same deadline. When the time runs out inside the box, the
                // scan stays on it.
                const bool done = box->layoutStep(engine, number, deadline, budget);
                layoutFrame(engine, index, block);
                if (!done) {
                    m_scan = index;
                    return false;
                }
            }
        } else if (!isFresh(engine, index)) {
            layoutBlock(engine, index, block);
        }
        const Item &done = m_items.item(index);
        number += done.weight;
        block = done.box ? doc->findBlockByNumber(number) : block.next();
        ++index;
    }
    m_scan = index;
    // Items before the point where this call started may still be stale; a later call reaches them
    // after wrapping.
    return complete(engine);
}

BlockPlace Flow::placeBlock(LayoutEngine &engine, int flowFirst, int local)
{
    if (m_hasFloats && !complete(engine))
        layoutWhole(engine, flowFirst);
    // local is the paragraph's number within the flow. A number past the last item gives no place.
    const HeightTree::Place place = m_items.findWeight(local);
    if (place.index >= m_items.count())
        return {};
    const QTextDocument *doc = engine.document();
    const int number = flowFirst + int(place.weightBefore);
    const QTextBlock block = doc->findBlockByNumber(number);
    const Item &item = m_items.item(place.index);
    if (item.box) {
        if (!isFresh(engine, place.index))
            layoutFrame(engine, place.index, block);
        FrameBox *box = engine.box(m_items.item(place.index).box);
        const BlockPlace inner = box->placeBlock(engine, number, local - int(place.weightBefore));
        // Placing inside the box may have laid out more of it, so the item takes its sizes again.
        // With floats, layoutWhole has already laid the box out whole.
        if (!m_hasFloats)
            layoutFrame(engine, place.index, block);
        if (!inner.valid)
            return {};
        // A floating box stands where the placer put it; any other box stands below its slot top
        // by its lead.
        const qint64 y =
            box->floating ? box->floatY : top + place.heightBefore + m_items.item(place.index).lead;
        return {box->x + inner.x, y + inner.y, true};
    }
    if (!isFresh(engine, place.index) || (block.isVisible() && block.layout()->lineCount() == 0))
        layoutBlock(engine, place.index, block);
    const BlockPlace where = blockPlace(engine, place.index, top + place.heightBefore);
    // The paragraph's text layout is moved to its place, so it is drawn and hit where this method
    // says it is.
    block.layout()->setPosition(QPointF(fixed::toReal(where.x), fixed::toReal(where.y)));
    return where;
}

BlockPlace Flow::blockPlace(LayoutEngine &engine, int index, qint64 slotTop) const
{
    const Item &item = m_items.item(index);
    BlockPlace place{left, slotTop + item.lead, true};
    // A paragraph shown after a table stands at the table's right end.
    if ((item.state & AfterTable) && index > 0) {
        const FrameBox *table = engine.box(m_items.item(index - 1).box);
        place.x = table->x + table->width;
    }
    return place;
}
