#include "textlayout/Flow.h"

#include "textlayout/Fixed.h"
#include "textlayout/FrameBox.h"
#include "textlayout/LayoutEngine.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>

namespace {

using Item = HeightTree::Item;

// A frame made for an inline object, such as a floating picture, has no
// paragraphs of its own and is no item of a flow.
bool holdsText(const QTextFrame *frame)
{
    return frame->firstPosition() <= frame->lastPosition();
}

// Whether the empty paragraph `block` just before a table hides in the
// table's border, as it does in the document's own layout, moving what
// follows only by its margin.
bool hidesBeforeTable(const QTextBlock &block, const QTextBlockFormat &format)
{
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
    auto child = std::lower_bound(children.cbegin(), children.cend(), block.position(),
                                  [](const QTextFrame *frame, int position) { return frame->lastPosition() < position; });
    const auto skipObjects = [&] {
        while (child != children.cend() && !holdsText(*child))
            ++child;
    };
    skipObjects();
    const qint32 width = right - left;
    items.reserve(size_t(last - first + 1));
    for (int number = first; number <= last && block.isValid();) {
        Item item;
        if (child != children.cend() && (*child)->firstPosition() <= block.position()) {
            QTextFrame *frame = *child++;
            skipObjects();
            const int frameLast = doc->findBlock(frame->lastPosition()).blockNumber();
            std::unique_ptr<FrameBox> box = engine.makeBox(frame);
            box->build(engine, number);
            item.weight = frameLast - number + 1;
            item.height = box->height;
            item.width = box->width;
            item.box = engine.addBox(std::move(box));
            number = frameLast + 1;
            block = doc->findBlockByNumber(number);
        } else {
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
    const int change = newLast - oldLast;
    const HeightTree::Place from = m_items.findWeight(first);
    const HeightTree::Place to = m_items.findWeight(oldLast);
    if (from.index == to.index && from.index < m_items.count()) {
        Item item = m_items.item(from.index);
        FrameBox *box = item.box ? engine.box(item.box) : nullptr;
        const QTextDocument *doc = engine.document();
        const int boxFirst = flowFirst + int(from.weightBefore);
        // An edit inside a frame that stays where it was goes to the frame.
        if (box && box->frame() && holdsText(box->frame())
            && doc->findBlock(box->frame()->firstPosition()).blockNumber() == boxFirst
            && doc->findBlock(box->frame()->lastPosition()).blockNumber() == boxFirst + item.weight - 1 + change
            && box->replaceBlocks(engine, boxFirst, first - int(from.weightBefore),
                                  oldLast - int(from.weightBefore), newLast - int(from.weightBefore))) {
            if (isFresh(engine, from.index))
                --m_fresh;
            item.weight += change;
            item.height = box->height;
            item.state = 0;
            m_items.setItem(from.index, item);
            m_scan = std::min(m_scan, from.index);
            return;
        }
    }
    const int count = to.index - from.index + (to.index < m_items.count() ? 1 : 0);
    for (int i = from.index; i < from.index + count; ++i) {
        const Item &item = m_items.item(i);
        if (isFresh(engine, i))
            --m_fresh;
        if (item.box)
            engine.releaseBox(item.box);
    }
    const qint64 end = to.index < m_items.count() ? to.weightBefore + m_items.item(to.index).weight : to.weightBefore;
    const std::vector<Item> items =
        makeItems(engine, flowFirst + int(from.weightBefore), flowFirst + int(end) - 1 + change);
    m_items.replace(from.index, count, items);
    // The paragraphs around keep a gap that depends on their neighbours.
    invalidate(from.index - 1, 1);
    invalidate(from.index + int(items.size()), 1);
    m_scan = std::min(m_scan, std::max(0, from.index - 1));
}

void Flow::release(LayoutEngine &engine)
{
    for (int i = 0; i < m_items.count(); ++i) {
        if (const quint32 box = m_items.item(i).box)
            engine.releaseBox(box);
    }
}

bool Flow::isFresh(const LayoutEngine &engine, int index) const
{
    return (m_items.item(index).state & GenerationMask) == engine.generation();
}

int Flow::freshCount(const LayoutEngine &engine) const
{
    if (m_freshGeneration != engine.generation()) {
        m_freshGeneration = engine.generation();
        m_fresh = 0;
    }
    return m_fresh;
}

void Flow::markFresh(LayoutEngine &engine, Item &item)
{
    if ((item.state & GenerationMask) != engine.generation()) {
        freshCount(engine);
        ++m_fresh;
    }
    item.state = (item.state & ~GenerationMask) | engine.generation();
}

void Flow::invalidate(int index, int count)
{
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
    if (m_items.item(index).box)
        layoutFrame(engine, index, block);
    else if (!isFresh(engine, index))
        layoutBlock(engine, index, block);
}

void Flow::layoutBlock(LayoutEngine &engine, int index, const QTextBlock &block)
{
    Item item = m_items.item(index);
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
    const BlockMetrics metrics = engine.blockLayouter().layout(block, format, left, right, previous);
    item.height = metrics.height;
    item.lead = metrics.lead;
    item.width = metrics.width;
    item.state &= ~AfterTable;
    if (tableAfter && hidesBeforeTable(block, format)) {
        const qreal margin = qMax(previous ? previous->bottomMargin() : 0.0, format.topMargin());
        item.height = fixed::fromReal(margin);
    } else if (tableBefore && block.isVisible()) {
        QTextLayout *layout = block.layout();
        if (block.length() == 1) {
            // Shown at the table's bottom right corner, taking no room.
            item.state |= AfterTable;
            item.height = 0;
            item.lead = -fixed::fromReal(layout->boundingRect().height());
        } else if (block.text().at(0) == QChar::LineSeparator && layout->lineCount() > 0) {
            // The line break that starts it moves up beside the table.
            const qint32 height = fixed::fromReal(layout->lineAt(0).height());
            item.height -= height;
            item.lead -= height;
            layout->lineAt(0).setPosition(QPointF(fixed::toReal(tableBefore->x + tableBefore->width - left), 0));
        }
    }
    markFresh(engine, item);
    m_items.setItem(index, item);
}

void Flow::layoutFrame(LayoutEngine &engine, int index, const QTextBlock &block)
{
    Item item = m_items.item(index);
    FrameBox *box = engine.box(item.box);
    const int boxFirst = block.blockNumber();
    const qint32 oldWidth = box->width;
    box->setColumn(engine, right - left);
    if (!box->complete(engine))
        box->ensure(engine, boxFirst, 0, 0);
    box->x = left;
    if (box->isTable()) {
        // Aligned only where there is room; the document's own layout counts
        // the column's left edge twice for the right and the middle.
        const Qt::Alignment alignment =
            static_cast<QTextTable *>(box->frame())->format().alignment() & Qt::AlignHorizontal_Mask;
        if (right - left > box->width) {
            if (alignment & Qt::AlignRight)
                box->x += right - box->width;
            else if (alignment & Qt::AlignHCenter)
                box->x += (right - box->width) / 2;
        }
    }
    item.height = box->height;
    item.width = box->width;
    if (box->complete(engine))
        markFresh(engine, item);
    m_items.setItem(index, item);
    if (box->width != oldWidth)
        invalidate(index + 1, 1);
}

void Flow::ensure(LayoutEngine &engine, int flowFirst, qint64 from, qint64 to)
{
    if (m_items.count() == 0)
        return;
    const QTextDocument *doc = engine.document();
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
            if (!box->complete(engine)) {
                box->ensure(engine, number, from - slot, to - slot);
                layoutFrame(engine, index, block);
            }
        } else if (!isFresh(engine, index) || (block.isVisible() && block.layout()->lineCount() == 0)) {
            layoutBlock(engine, index, block);
        }
        item = m_items.item(index);
        slot += item.height;
        number += item.weight;
        block = item.box ? doc->findBlockByNumber(number) : block.next();
        ++index;
    }
}

bool Flow::layoutStep(LayoutEngine &engine, int flowFirst, const QElapsedTimer &deadline, qint64 budget)
{
    if (freshCount(engine) == 0)
        m_scan = std::min(m_scan, m_fresh);
    if (m_scan >= m_items.count())
        m_scan = 0;
    const QTextDocument *doc = engine.document();
    int index = m_scan;
    int number = flowFirst + int(m_items.at(index).weightBefore);
    QTextBlock block = doc->findBlockByNumber(number);
    while (index < m_items.count()) {
        if (deadline.elapsed() >= budget) {
            m_scan = index;
            return false;
        }
        const Item &item = m_items.item(index);
        if (item.box) {
            FrameBox *box = engine.box(item.box);
            if (!isFresh(engine, index)) {
                box->setColumn(engine, right - left);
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
    return complete(engine);
}

BlockPlace Flow::placeBlock(LayoutEngine &engine, int flowFirst, int local)
{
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
        layoutFrame(engine, place.index, block);
        if (!inner.valid)
            return {};
        return {box->x + inner.x, top + place.heightBefore + inner.y, true};
    }
    if (!isFresh(engine, place.index) || (block.isVisible() && block.layout()->lineCount() == 0))
        layoutBlock(engine, place.index, block);
    const BlockPlace where = blockPlace(engine, place.index, top + place.heightBefore);
    block.layout()->setPosition(QPointF(fixed::toReal(where.x), fixed::toReal(where.y)));
    return where;
}

BlockPlace Flow::blockPlace(LayoutEngine &engine, int index, qint64 slotTop) const
{
    const Item &item = m_items.item(index);
    BlockPlace place{left, slotTop + item.lead, true};
    if ((item.state & AfterTable) && index > 0) {
        const FrameBox *table = engine.box(m_items.item(index - 1).box);
        place.x = table->x + table->width;
    }
    return place;
}
