/*
 * Drives the incremental layout of one document: it holds the device context, the block layouts,
 * the root Flow and a table of frame boxes addressed by 1-based ids. documentChanged decides
 * between a full rebuild and a replacement of the changed blocks in the root flow, and it notes
 * single-paragraph edits. Queries such as hitting, block and frame rectangles and document size
 * first lay out what they need through the root flow, with estimated heights standing in for the
 * rest. layoutStep continues the layout in timed steps until complete reports it done.
 */
#include "textlayout/LayoutEngine.h"

#include "textlayout/Fixed.h"
#include "textlayout/FrameBox.h"
#include "textlayout/PlainFrameBox.h"
#include "textlayout/TableBox.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

namespace {

// The tallest screen a paragraph is shown on, in 64ths of a pixel.
constexpr qint64 screen = qint64(2048) * fixed::one;

} // namespace

LayoutEngine::LayoutEngine(QAbstractTextDocumentLayout *layout)
    : m_context(layout)
    , m_blocks(m_context)
    , m_root(std::make_unique<Flow>(layout->document()->rootFrame()))
{
}

LayoutEngine::~LayoutEngine() = default;

QTextDocument *LayoutEngine::document() const
{
    return m_context.document();
}

void LayoutEngine::documentChanged(int from, int removed, int added)
{
    // Remembered borders from the start of the change onward may no longer hold.
    m_borders.forget(from, from + added);
    QTextDocument *doc = document();
    if (doc->pageSize().isNull()) {
        // The document's own layout lays out nothing without a page size.
        m_active = false;
        m_blocks.forgetEdit();
        return;
    }
    const int length = doc->characterCount();
    if (!m_active) {
        rebuild();
        return;
    }
    if (from == 0 && removed == 0 && added == length) {
        // Everything again: a new page width, default font or margin.
        m_blocks.forgetEdit();
        if (m_root->blockCount() != doc->blockCount()) {
            rebuild();
            return;
        }
        const qint32 oldWidth = m_rootWidth;
        // The generation cycles through 1 to GenerationMask and never becomes 0.
        m_generation = m_generation % Flow::GenerationMask + 1;
        m_blocks.updateEstimates();
        updateRoot();
        // Heights laid out at another width are no estimate for this one
        // (a document gets its first width after it is read).
        if (m_rootWidth != oldWidth)
            rebuild();
        return;
    }
    const int first = doc->findBlock(from).blockNumber();
    // from + added is clamped to the last character, so an edit at the very end still finds a
    // block.
    const int newLast = doc->findBlock(qMin(from + added, length - 1)).blockNumber();
    // The old last block is the new one less the blocks the edit added. For example, splitting
    // block 5 into three gives first 5, newLast 7, oldLast 5.
    const int oldLast = newLast - (doc->blockCount() - m_root->blockCount());
    if (first < 0 || newLast < first || oldLast < first) {
        rebuild();
        return;
    }
    m_root->replaceBlocks(*this, 0, first, oldLast, newLast);
    // If the replacement did not bring the flow's block count to the document's, the flow is built
    // again from scratch.
    if (m_root->blockCount() != doc->blockCount()) {
        rebuild();
        return;
    }
    // An edit inside one paragraph's text, short of its end, in a flow
    // without frames.
    const QTextBlock block = doc->findBlockByNumber(first);
    // Only an edit that stays within one paragraph, ends before its separator, and happens in a
    // root without floats or child frames is noted for block reuse.
    if (first == newLast && first == oldLast && !m_root->hasFloats()
        && from + added <= block.position() + block.length() - 1 && doc->rootFrame()->childFrames().isEmpty())
        m_blocks.noteEdit(block, from, removed, added);
    else
        m_blocks.forgetEdit();
}

void LayoutEngine::rebuild()
{
    m_borders.clear();
    m_blocks.forgetEdit();
    m_active = true;
    // Estimates are refreshed and the root's margins set before the build, because the build reads
    // both.
    m_generation = m_generation % Flow::GenerationMask + 1;
    m_blocks.updateEstimates();
    updateRoot();
    m_root->build(*this, 0, document()->blockCount() - 1);
}

void LayoutEngine::updateRoot()
{
    const QTextFrameFormat format = document()->rootFrame()->frameFormat();
    const auto length = [this](qreal value) {
        return fixed::round(fixed::fromReal(m_context.toDevice(value)));
    };
    const qint32 top = length(format.topMargin());
    const qint32 bottom = length(format.bottomMargin());
    const qint32 leftMargin = length(format.leftMargin());
    const qint32 rightMargin = length(format.rightMargin());
    const qint32 border = length(format.border());
    const qint32 padding = length(format.padding());
    const qreal available = qMax(qreal(0), m_context.pageWidth());
    // The frame's width is resolved against the page width, with no page counted as 0. Only a
    // fixed width is in screen pixels and still needs device scaling.
    qint32 width = fixed::fromReal(format.width().value(available));
    if (format.width().type() == QTextLength::FixedLength)
        width = fixed::fromReal(m_context.toDevice(fixed::toReal(width)));
    // The content width leaves out the border and padding on both sides and both margins. For
    // example, a width of 600 with margins of 4 and no border or padding leaves 592.
    m_rootWidth = width - 2 * (border + padding) - leftMargin - rightMargin;
    m_root->left = leftMargin + border + padding;
    m_root->right = m_root->left + m_rootWidth;
    m_root->top = top + border + padding;
    m_rootTop = m_root->top;
    m_rootBottom = border + padding + bottom;
    m_rootSides = 2 * (border + padding) + leftMargin + rightMargin;
}

QSizeF LayoutEngine::documentSize() const
{
    if (!m_active)
        return {};
    // The document is at least as wide as its root frame's content, wider if the content
    // overflows, plus the sides.
    const qint64 width = qMax<qint64>(m_rootWidth, m_root->contentsWidth()) + m_rootSides;
    const qint64 height = m_root->bottom() + m_rootBottom;
    return {fixed::toReal(width), fixed::toReal(height)};
}

void LayoutEngine::ensure(qreal top, qreal bottom)
{
    if (!m_active)
        return;
    // Kept before they are laid out, the paragraphs keep what laying them
    // out shaped for the paint; the heights not laid out yet are estimates,
    // and what they leave out is kept at the next paint.
    keepShown(fixed::fromReal(top), fixed::fromReal(bottom));
    m_root->ensure(*this, 0, fixed::fromReal(top), fixed::fromReal(bottom));
}

void LayoutEngine::keepShown(qint64 top, qint64 bottom)
{
    const HeightTree &items = m_root->items();
    if (items.count() == 0)
        return;
    int index = items.findHeight(top - m_root->top).index;
    const HeightTree::Place start = items.at(index);
    qint64 slot = m_root->top + start.heightBefore;
    int number = int(start.weightBefore);
    const QTextDocument *doc = document();
    QTextBlock block = doc->findBlockByNumber(number);
    // Blocks are kept from the one whose slot holds top down to the first whose slot starts below
    // bottom, inclusive.
    for (; index < items.count() && slot <= bottom && block.isValid(); ++index) {
        const HeightTree::Item &item = items.item(index);
        // Those of frames and tables are kept as they are drawn.
        if (!item.box)
            m_shaped.keep(block);
        slot += item.height;
        number += item.weight;
        block = item.box ? doc->findBlockByNumber(number) : block.next();
    }
}

QRectF LayoutEngine::placeBlock(const QTextBlock &block)
{
    if (!m_active || !block.isValid() || !block.isVisible())
        return {};
    const int number = block.blockNumber();
    HeightTree::Place item = m_root->items().findWeight(number);
    if (item.index < m_root->items().count() && !m_root->isFresh(*this, item.index)) {
        // A paragraph not laid out yet is likely to be scrolled to, with a
        // screen above it: laid out first, that screen can no longer move
        // the paragraph when it is drawn. What it lays out moves the
        // paragraph by the estimates it corrects, so the screen above the
        // new place is laid out again until the paragraph stays.
        for (qint64 slot = -1; slot != m_root->top + item.heightBefore;
             item = m_root->items().findWeight(number)) {
            slot = m_root->top + item.heightBefore;
            m_root->ensure(*this, 0, slot - screen, slot);
        }
    }
    // The rectangle keeps the layout's bounding size and takes the paragraph's place in document
    // coordinates.
    const BlockPlace place = m_root->placeBlock(*this, 0, number);
    if (!place.valid)
        return {};
    QRectF rect = block.layout()->boundingRect();
    rect.moveTopLeft(QPointF(fixed::toReal(place.x), fixed::toReal(place.y)));
    return rect;
}

QRectF LayoutEngine::frameRect(QTextFrame *frame)
{
    if (!m_active || !frame)
        return {};
    // The root frame covers the whole document.
    if (frame == document()->rootFrame())
        return QRectF(QPointF(), documentSize());
    qint64 x = 0;
    qint64 y = 0;
    FrameBox *box = placeFrame(frame, x, y);
    if (!box)
        return {};
    // The document's own layout adds the first cell's place for a table.
    if (box->isTable() && !static_cast<TableBox *>(box)->enterCell(frame->firstPosition(), x, y))
        return {};
    return QRectF(fixed::toReal(x), fixed::toReal(y), fixed::toReal(box->width), fixed::toReal(box->height));
}

QRectF LayoutEngine::rowsRect(const QTextBlock &block)
{
    QRectF rows;
    if (!m_active)
        return rows;
    // The walk goes from the block's innermost frame outward, so each enclosing table adds the
    // rows around the block. The result is in document coordinates.
    for (QTextFrame *frame = QTextCursor(block).currentFrame(); frame; frame = frame->parentFrame()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        qint64 x = 0;
        qint64 y = 0;
        FrameBox *box = placeFrame(table, x, y);
        if (!box || !box->isTable())
            continue;
        auto *tableBox = static_cast<TableBox *>(box);
        // Columns sized anew move every row.
        const QRectF group = tableBox->takeResized()
                                 ? QRectF(0, 0, fixed::toReal(box->width), fixed::toReal(box->height))
                                 : tableBox->groupRect(table->cellAt(block.position()).row());
        rows |= group.translated(fixed::toReal(x), fixed::toReal(y));
    }
    return rows;
}

FrameBox *LayoutEngine::placeFrame(QTextFrame *frame, qint64 &x, qint64 &y)
{
    const QTextDocument *doc = document();
    QTextFrame *root = doc->rootFrame();
    QList<QTextFrame *> chain;
    QTextFrame *f = frame;
    // The chain runs from the outermost frame below the root down to frame itself. A frame not
    // under this document's root has no place.
    for (; f && f != root; f = f->parentFrame())
        chain.prepend(f);
    if (!f)
        return nullptr;
    Flow *flow = m_root.get();
    int flowFirst = 0;
    x = 0;
    y = 0;
    FrameBox *box = nullptr;
    for (qsizetype i = 0; i < chain.size(); ++i) {
        const int first = doc->findBlock(chain.at(i)->firstPosition()).blockNumber();
        // Laying out up to the frame's first block makes its item and the heights above it current
        // before they are read. Block numbers within a flow count from flowFirst.
        flow->placeBlock(*this, flowFirst, first - flowFirst);
        const HeightTree::Place place = flow->items().findWeight(first - flowFirst);
        if (place.index >= flow->items().count())
            return nullptr;
        const quint32 id = flow->items().item(place.index).box;
        box = id ? this->box(id) : nullptr;
        // The item at that block must be the box of exactly this frame; anything else means the
        // layout does not match the frame tree.
        if (!box || box->frame() != chain.at(i))
            return nullptr;
        x += box->x;
        // A floating box sits at its own y; any other box sits at its slot plus its lead. x and y
        // accumulate across levels to give document coordinates.
        y += box->floating ? box->floatY
                           : flow->top + place.heightBefore + flow->items().item(place.index).lead;
        if (i + 1 == chain.size())
            break;
        // Inside a table, the frame's cell.
        const int into = chain.at(i + 1)->firstPosition();
        if (box->isTable()) {
            auto *table = static_cast<TableBox *>(box);
            // enterCell also adds the cell's offset to x and y.
            TableBox::Cell *cell = table->enterCell(into, x, y);
            if (!cell)
                return nullptr;
            flow = &cell->flow;
            flowFirst = table->cellFirstBlock(first, *cell);
        } else {
            flow = &static_cast<PlainFrameBox *>(box)->flow();
            flowFirst = first;
        }
    }
    return box;
}

bool LayoutEngine::layoutStep(qint64 budget)
{
    // Inactive, there is nothing to lay out, so the layout counts as finished.
    if (!m_active)
        return true;
    QElapsedTimer clock;
    clock.start();
    return m_root->layoutStep(*this, 0, clock, budget);
}

bool LayoutEngine::complete() const
{
    return !m_active || m_root->complete(*this);
}

quint32 LayoutEngine::addBox(std::unique_ptr<FrameBox> box)
{
    // Freed ids are reused last-freed first. Ids are indexes plus one, so 0 never names a box and
    // can mean no box in an item.
    if (!m_freeBoxes.empty()) {
        const quint32 id = m_freeBoxes.back();
        m_freeBoxes.pop_back();
        m_boxes[id - 1] = std::move(box);
        return id;
    }
    m_boxes.push_back(std::move(box));
    return quint32(m_boxes.size());
}

FrameBox *LayoutEngine::box(quint32 id) const
{
    // id must be one that addBox returned.
    return m_boxes[id - 1].get();
}

void LayoutEngine::releaseBox(quint32 id)
{
    // The box is moved out of its slot and its id freed before release runs; the box is destroyed
    // when this call returns.
    std::unique_ptr<FrameBox> box = std::move(m_boxes[id - 1]);
    m_freeBoxes.push_back(id);
    if (box)
        box->release(*this);
}

FloatSpace *LayoutEngine::swapFloats(FloatSpace *floats)
{
    // Returns the float space it replaces, so a second call can put that one back.
    std::swap(floats, m_floats);
    return floats;
}

std::unique_ptr<FrameBox> LayoutEngine::makeBox(QTextFrame *frame) const
{
    // Tables get a TableBox; every other frame gets a PlainFrameBox.
    if (auto *table = qobject_cast<QTextTable *>(frame))
        return std::make_unique<TableBox>(table);
    return std::make_unique<PlainFrameBox>(frame);
}
