/*
 * Maps a point to a document position by walking the engine's root flow item by item and recursing
 * through frames into their flows and through tables into cell flows. Each test reports a Hit and
 * a position. The Hit values are ordered Before < After < Inside < Exact, so a result of Inside or
 * better ends the search, while Before and After results only move the position toward the point.
 * hitTest first asks the engine to lay out the point's line. It resets m_layout, which testBlock
 * then sets to the layout of a paragraph the point falls inside, for the preedit length at the
 * end.
 */
#include "textlayout/HitTester.h"

#include "textlayout/Fixed.h"
#include "textlayout/Flow.h"
#include "textlayout/LayoutEngine.h"
#include "textlayout/PlainFrameBox.h"
#include "textlayout/TableBox.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

namespace {

using Item = HeightTree::Item;

// The empty paragraph just before a table hides in the table's border and
// takes no hit.
bool hiddenBeforeTable(LayoutEngine &engine, const HeightTree &items, int index, const QTextBlock &block)
{
    // The paragraph is hidden only when the next item is a table box and the paragraph is empty
    // (length 1 is just its separator), with neither a trailing ruler nor a background, either of
    // which would show it.
    if (index + 1 >= items.count() || !items.item(index + 1).box
        || !engine.box(items.item(index + 1).box)->isTable())
        return false;
    const QTextBlockFormat format = block.blockFormat();
    return block.length() == 1 && !format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)
           && !format.hasProperty(QTextFormat::BackgroundBrush);
}

} // namespace

HitTester::HitTester(LayoutEngine &engine)
    : m_engine(engine)
{
}

int HitTester::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy)
{
    if (!m_engine.active())
        return -1;
    m_accuracy = accuracy;
    m_layout = nullptr;
    // Laying out the point's y first makes the heights and line positions read below those that
    // are drawn there.
    m_engine.ensure(point.y(), point.y());
    const Flow &root = m_engine.root();
    int position = 0;
    const Hit hit = testFlow(root, 0, point, Before, &position, true);
    // An exact query that found no text inside a line reports no position.
    if (accuracy == Qt::ExactHit && hit < Exact)
        return -1;
    int last = m_engine.document()->rootFrame()->lastPosition();
    // The preedit text of the paragraph hit last extends the valid range past the document's last
    // position.
    if (m_layout && !m_layout->preeditAreaText().isEmpty())
        last += int(m_layout->preeditAreaText().size());
    return qBound(0, position, last);
}

HitTester::Hit HitTester::testFlow(const Flow &flow, int flowFirst, const QPointF &point, Hit hit,
                                   int *position, bool inRoot)
{
    const HeightTree &items = flow.items();
    // An empty flow leaves the position and the incoming hit unchanged.
    if (items.count() == 0)
        return hit;
    // A floating picture is hit before the text under it.
    for (const Flow::Float &f : flow.floats()) {
        // Only placed floats that are not in flow and whose frame holds no text are tested here;
        // floats with text are reached as items of the flow.
        if (!f.placed || f.frame->firstPosition() <= f.frame->lastPosition()
            || f.frame->frameFormat().position() == QTextFrameFormat::InFlow)
            continue;
        const QPointF p = point - QPointF(fixed::toReal(f.x), fixed::toReal(f.y));
        if (p.x() >= 0 && p.y() >= 0 && p.x() <= fixed::toReal(f.width) && p.y() <= fixed::toReal(f.height)) {
            *position = f.frame->firstPosition() - 1;
            return Exact;
        }
    }
    const QTextDocument *doc = m_engine.document();
    const qint64 y = fixed::fromReal(point.y());
    // The answer depends on the items just above the point as well: a
    // paragraph hidden before a table takes no hit, and a frame beside the
    // point gives its start; three items back covers both.
    int index = inRoot ? qMax(0, items.findHeight(y - flow.top).index - 3) : 0;
    const HeightTree::Place start = items.at(index);
    qint64 slot = flow.top + start.heightBefore;
    int number = flowFirst + int(start.weightBefore);
    QTextBlock block = doc->findBlockByNumber(number);
    const Item &first = items.item(index);
    *position = first.box ? m_engine.box(first.box)->frame()->firstPosition() : block.position();
    // Floats standing above the first item read may reach down to the point.
    for (const auto &[box, boxFirst] : flow.floatingBefore(m_engine, flowFirst, index)) {
        int found = -1;
        const Hit h = testFrame(box, boxFirst,
                                point - QPointF(fixed::toReal(box->x), fixed::toReal(box->floatY)), &found);
        if (h >= Inside) {
            *position = found;
            return h;
        }
    }
    bool below = false;
    for (; index < items.count(); ++index) {
        const Item &item = items.item(index);
        // Past the point, nothing changes the answer; one item more is read
        // for what reaches above its slot.
        if (inRoot && below)
            break;
        below = slot > y;
        int found = -1;
        Hit h;
        if (item.box) {
            FrameBox *box = m_engine.box(item.box);
            const qint64 top = box->floating ? box->floatY : slot + item.lead;
            h = testFrame(box, number, point - QPointF(fixed::toReal(box->x), fixed::toReal(top)), &found);
        } else {
            const BlockPlace place = flow.blockPlace(m_engine, index, slot);
            block.layout()->setPosition(QPointF(fixed::toReal(place.x), fixed::toReal(place.y)));
            h = testBlock(block, point, &found);
        }
        if (h >= Inside) {
            if (!item.box && hiddenBeforeTable(m_engine, items, index, block)) {
                slot += item.height;
                number += item.weight;
                block = block.next();
                continue;
            }
            *position = found;
            return h;
        }
        // Each item starts no earlier than the previous one ends. A Before result therefore
        // replaces the position only if it lies earlier, and an After result only if it lies
        // later, so a point between or below items ends up at the end of the last item above it.
        if ((h == Before && found < *position) || (h == After && found > *position)) {
            *position = found;
            hit = h;
        }
        slot += item.height;
        number += item.weight;
        // A frame or table item covers several blocks, so the next block is found by number. A
        // paragraph covers one block, so next() is enough.
        block = item.box ? doc->findBlockByNumber(number) : block.next();
    }
    return hit;
}

HitTester::Hit HitTester::testBlock(const QTextBlock &block, const QPointF &point, int *position)
{
    QTextLayout *layout = block.layout();
    QRectF rect = layout->boundingRect();
    rect.translate(layout->position());
    *position = block.position();
    // The paragraph's top margin counts as the paragraph's: a point in the
    // gap above it is hit inside, not before it.
    if (point.y() < rect.top() - block.blockFormat().topMargin())
        return Before;
    // Below the paragraph, the position is past its separator, which is where the next paragraph
    // starts.
    if (point.y() > rect.bottom()) {
        *position += block.length();
        return After;
    }
    const QPointF p = point - layout->position();
    Hit hit = Inside;
    m_layout = layout;
    int offset = 0;
    // Lines wholly above the point push the offset to their end, so a point in a gap between lines
    // or below the last line lands at the end of the line above it. The line holding the point
    // decides the offset and ends the walk.
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const QRectF lineRect = line.naturalTextRect();
        if (lineRect.top() > p.y()) {
            offset = qMin(offset, line.textStart());
        } else if (lineRect.bottom() <= p.y()) {
            offset = qMax(offset, line.textStart() + line.textLength());
        } else {
            if (lineRect.left() <= p.x() && lineRect.right() >= p.x())
                hit = Exact;
            // An anchor is hit on all of it, not only its left half.
            offset = line.xToCursor(p.x(), m_accuracy == Qt::ExactHit ? QTextLine::CursorOnCharacter
                                                                      : QTextLine::CursorBetweenCharacters);
            break;
        }
    }
    *position += offset;
    return hit;
}

HitTester::Hit HitTester::testFrame(FrameBox *box, int boxFirst, const QPointF &point, int *position)
{
    const QTextFrame *frame = box->frame();
    // The point is relative to the box. Left of or above it gives the position just before the
    // frame; right of or below it gives the one just after.
    if (point.y() < 0 || point.x() < 0) {
        *position = frame->firstPosition() - 1;
        return Before;
    }
    if (point.y() > fixed::toReal(box->height) || point.x() > fixed::toReal(box->width)) {
        *position = frame->lastPosition() + 1;
        return After;
    }
    if (box->isTable())
        return testTable(static_cast<TableBox *>(box), boxFirst, point, position);
    const Flow &flow = static_cast<PlainFrameBox *>(box)->flow();
    // A plain frame starts its flow with Before, so a point inside the frame but beside its text
    // can still come back as After or Before.
    return testFlow(flow, boxFirst, point, Before, position, false);
}

HitTester::Hit HitTester::testTable(TableBox *box, int boxFirst, const QPointF &point, int *position)
{
    // The row and column that start before the point, the first for a point
    // above or left of all.
    const qint64 y = fixed::fromReal(point.y());
    int row = box->rowAt(y);
    if (box->rowTop(row) >= y && row > 0)
        --row;
    const std::vector<qint32> &columns = box->columnPositions();
    const qint32 x = fixed::fromReal(point.x());
    // lower_bound finds the first column starting at or after x; stepping back one gives the
    // column that starts before x. With starts 0, 100, 200: x = 150 gives column 1, x = 100 gives
    // column 0, and x = 250 runs off the end and takes the last column, 2.
    int column = int(std::lower_bound(columns.begin(), columns.end(), x) - columns.begin());
    if (column == int(columns.size()))
        column = int(columns.size()) - 1;
    else if (column > 0)
        --column;
    TableBox::Cell *cell = box->coveringCell(row, column);
    if (!cell)
        return Before;
    const QTextTableCell text = box->textCell(*cell);
    *position = text.firstPosition();
    const QPointF origin = box->cellContentOrigin(*cell);
    const Hit hit =
        testFlow(cell->flow, box->cellFirstBlock(boxFirst, *cell), point - origin, Inside, position, false);
    if (hit == Exact)
        return hit;
    // A point below the cell's text goes to the end of the cell rather than past it. Every hit
    // within a cell reports at least Inside.
    if (hit == After)
        *position = text.lastPosition();
    return Inside;
}
