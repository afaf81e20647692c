/*
 * Paints a laid-out document with a QPainter: the root frame's background and border, then the
 * root flow, going down into frames and table cells, then a caret that a paragraph could not draw
 * itself. paint sets m_textArea and returns early when the clip misses the document; drawFlow
 * walks a flow's height tree from the item at the clip's top, places each paragraph's text layout
 * and passes frames to drawFrame, which sends tables to drawTable and other frames to
 * drawPlainFrame. drawTable narrows the selections for each cell with selectionsForCell and draws
 * cell edges through CellBorders, which reads and fills the engine's TableBorderCache. An empty
 * paragraph standing before a table hands its caret back through `cursorBlock`, and the caller
 * draws it after the whole flow.
 */
#include "textlayout/LayoutPainter.h"

#include "textlayout/EdgePainter.h"
#include "textlayout/Fixed.h"
#include "textlayout/Flow.h"
#include "textlayout/LayoutEngine.h"
#include "textlayout/ListLabels.h"
#include "textlayout/PlainFrameBox.h"
#include "textlayout/TableBorderCache.h"
#include "textlayout/TableBox.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextObjectInterface>
#include <QTextTable>

#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

using Item = HeightTree::Item;
using Edge = TableEdges::Edge;
using EdgeData = TableEdges::EdgeData;

// Gradient brushes are scaled so that the unit square covers `gradientRect`: with an 800x600
// rectangle, a gradient point (0.5, 0.5) lands at (400, 300). Any other brush has its pattern
// anchored at `origin`. When `gradientRect` is null, a gradient keeps its own coordinate mode.
// save/restore keeps the caller's brush origin and state unchanged.
void fillBackground(QPainter *painter, const QRectF &rect, QBrush brush, const QPointF &origin,
                    const QRectF &gradientRect = QRectF())
{
    painter->save();
    if (brush.style() >= Qt::LinearGradientPattern && brush.style() <= Qt::ConicalGradientPattern) {
        if (!gradientRect.isNull()) {
            QTransform m;
            m.translate(gradientRect.left(), gradientRect.top());
            m.scale(gradientRect.width(), gradientRect.height());
            brush.setTransform(m);
            const_cast<QGradient *>(brush.gradient())->setCoordinateMode(QGradient::LogicalMode);
        }
    } else {
        painter->setBrushOrigin(origin);
    }
    painter->fillRect(rect, brush);
    painter->restore();
}

// An empty paragraph (length 1 is only its separator) with no rule and no background; drawn just
// before a table, it draws no caret of its own.
bool hidesBeforeTable(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    return block.length() == 1 && !format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)
           && !format.hasProperty(QTextFormat::BackgroundBrush);
}

// True when `b` is `a` or lies on the opposite side of the cell, so both run along the same line
// direction.
bool sameAxis(Edge a, Edge b)
{
    return a == b || a == TableEdges::opposite(b);
}

// Cell borders where they collapse or a cell sets its own: which of two
// meeting borders is drawn over the corner, and how far each end moves so
// that they join without overlapping. What an edge draws is kept between
// paints; measuring it asks about the edge's cell, its corners and its
// neighbours, and each answer reads cell formats: the answers are kept for
// the paint.
class CellBorders
{
public:
    // The table's own border style and brush are read once; measure gives them to every grid edge
    // that no cell sets explicitly.
    CellBorders(const TableBox &box, QPainter *painter, qreal scale, TableBorderCache &cache)
        : m_edges(box.edges())
        , m_painter(painter)
        , m_scale(scale)
        , m_table(box.table())
        , m_cache(cache)
    {
        const QTextTableFormat format = box.table()->format();
        m_gridStyle = format.borderStyle();
        m_gridBrush = format.borderBrush();
    }

    // Antialiasing is switched on for the four edges and switched off again only when it was off
    // before. The rectangle is rounded to whole pixels, so edges of adjacent cells start from the
    // same coordinates.
    void draw(const TableEdges::GridCell &cell, const QRectF &rect)
    {
        const bool plain = !(m_painter->renderHints() & QPainter::Antialiasing);
        m_painter->setRenderHint(QPainter::Antialiasing);
        const QRectF clipped = rect.toRect();
        drawEdge(cell, clipped, TableEdges::Top);
        drawEdge(cell, clipped, TableEdges::Left);
        drawEdge(cell, clipped, TableEdges::Right);
        drawEdge(cell, clipped, TableEdges::Bottom);
        if (plain)
            m_painter->setRenderHint(QPainter::Antialiasing, false);
    }

    // The border drawn at `edge` of `cell`.
    const EdgeData &axisEdge(const TableEdges::GridCell &cell, Edge edge)
    {
        // Row in the upper 32 bits, column shifted left by two, edge in the low two bits: row 3,
        // column 5 gives (3 << 32) | 20 | edge. Keys stay distinct only while the edge fits in two
        // bits and the column in 30.
        const quint64 key = (quint64(quint32(cell.row)) << 32) | (quint64(quint32(cell.column)) << 2) | edge;
        const auto found = m_axisEdges.find(key);
        if (found != m_axisEdges.end())
            return found->second;
        // The first query for a cell and edge asks the table's edges and keeps the answer, so
        // later corner checks in this paint read no cell formats again.
        return m_axisEdges.emplace(key, m_edges.axisEdge(cell, edge)).first->second;
    }

private:
    // Half the scaled width: a 4-unit border at scale 1.5 gives 3 pixels, the part of a collapsed
    // border on each side of the cell line.
    qreal collapseOffset(const EdgeData &data) const { return data.width * m_scale / 2.0; }

    // Compares `data` with the edge `competingEdge` of `cell`. A stronger edge becomes
    // `competing`. On equal widths, `other` is recorded only when it continues `data` on the same
    // axis at the far end, or when it is vertical and `data` is horizontal, so that in those cases
    // the tie goes against `data`. `orthogonal` keeps the widest edge seen.
    void checkJoined(const TableEdges::GridCell &cell, Edge competingEdge, const EdgeData &data,
                     bool continuation, EdgeData *competing, EdgeData *orthogonal)
    {
        const EdgeData &other = axisEdge(cell, competingEdge);
        if (data < other) {
            *competing = other;
        } else if (other.width == data.width) {
            if ((sameAxis(data.edge, competingEdge) && continuation)
                || (!TableEdges::isVertical(data.edge) && TableEdges::isVertical(competingEdge)))
                *competing = other;
        }
        if (orthogonal && other.width > orthogonal->width)
            *orthogonal = other;
    }

    // How far the end of `data` next to `orthogonalEdge` moves. It always checks the cell's own
    // edge at that corner. For collapsed borders it also checks the neighbour across
    // `orthogonalEdge` (the line continuing `data`) and the neighbour across `data.edge` when that
    // cell shares the axis.
    qreal anchorOffset(const TableEdges::GridCell &cell, const EdgeData &data, Edge orthogonalEdge,
                       bool continuation)
    {
        EdgeData competing;
        EdgeData orthogonal;
        checkJoined(cell, orthogonalEdge, data, false, &competing, &orthogonal);
        if (m_edges.collapse()) {
            TableEdges::GridCell other = m_edges.adjacentCell(cell, orthogonalEdge);
            if (other.isValid())
                checkJoined(other, data.edge, data, continuation, &competing, nullptr);
            other = m_edges.adjacentCell(cell, data.edge);
            if (other.isValid() && TableEdges::sharesAxis(cell, orthogonalEdge, other, orthogonalEdge))
                checkJoined(other, orthogonalEdge, data, false, &competing, &orthogonal);
        }
        // In the collapse case, with the widest orthogonal edge 4 wide at scale 1, a winning edge
        // gets -2 and runs 2 pixels over the corner; a losing edge gets +2 and stops short of it.
        // With separate borders a winning edge keeps its length and a losing edge stops by the
        // full orthogonal width.
        const bool wins = competing < data;
        if (m_edges.collapse()) {
            const qreal offset = collapseOffset(orthogonal);
            return wins ? -offset : offset;
        }
        return wins ? 0 : orthogonal.width * m_scale;
    }

    // Cached per table, scale, cell and edge, so a change of zoom measures again. On a miss the
    // measured edge is stored and then read back.
    void drawEdge(const TableEdges::GridCell &cell, const QRectF &rect, Edge edge)
    {
        const TableBorderCache::Edge *drawn = m_cache.find(m_table, m_scale, cell.row, cell.column, edge);
        if (!drawn)
            drawn = &m_cache.keep(m_table, m_scale, cell.row, cell.column, edge, measure(cell, edge));
        if (drawn->style == QTextFrameFormat::BorderStyle_None)
            return;
        QPointF p1;
        QPointF p2;
        // `start` and `end` shorten the line at each end. Bottom and right edges are pulled in by
        // their thickness (`along` or `across`) so that the line lies inside the cell rectangle.
        switch (edge) {
        case TableEdges::Top:
            p1 = rect.topLeft() + QPointF(drawn->start, 0);
            p2 = rect.topRight() + QPointF(-drawn->end, 0);
            break;
        case TableEdges::Bottom:
            p1 = rect.bottomLeft() + QPointF(drawn->start, -drawn->along);
            p2 = rect.bottomRight() + QPointF(-drawn->end, -drawn->along);
            break;
        case TableEdges::Left:
            p1 = rect.topLeft() + QPointF(0, drawn->start);
            p2 = rect.bottomLeft() + QPointF(0, -drawn->end);
            break;
        case TableEdges::Right:
            p1 = rect.topRight() + QPointF(-drawn->across, drawn->start);
            p2 = rect.bottomRight() + QPointF(-drawn->across, -drawn->end);
            break;
        }
        p1 += drawn->shift;
        p2 += drawn->shift;
        // The edge is drawn as the rectangle from p1 to p2 widened by its thickness: a top edge 2
        // pixels wide spans from (left + start, top) to (right - end, top + 2).
        EdgePainter::draw(m_painter, p1.x(), p1.y(), p2.x() + drawn->across, p2.y() + drawn->along, 0, 0,
                          edge, drawn->style, drawn->brush);
    }

    // What `edge` of `cell` draws.
    TableBorderCache::Edge measure(const TableEdges::GridCell &cell, Edge edge)
    {
        // A zero-width edge is kept as a default-constructed entry without any further measuring.
        TableBorderCache::Edge drawn;
        const EdgeData data = axisEdge(cell, edge);
        if (data.width == 0)
            return drawn;
        // `data` may come from a neighbouring cell, so the format read and the side chosen are
        // those of `data`, not those of `cell` and `edge`.
        if (data.kind != TableEdges::Explicit && m_edges.drawGrid()) {
            // The grid takes the table's border style.
            drawn.style = m_gridStyle;
            drawn.brush = m_gridBrush;
        } else {
            const QTextTableCellFormat format = data.cell.text.format().toTableCellFormat();
            switch (data.edge) {
            case TableEdges::Top:
                drawn.brush = format.topBorderBrush();
                drawn.style = format.topBorderStyle();
                break;
            case TableEdges::Bottom:
                drawn.brush = format.bottomBorderBrush();
                drawn.style = format.bottomBorderStyle();
                break;
            case TableEdges::Left:
                drawn.brush = format.leftBorderBrush();
                drawn.style = format.leftBorderStyle();
                break;
            case TableEdges::Right:
                drawn.brush = format.rightBorderBrush();
                drawn.style = format.rightBorderStyle();
                break;
            }
        }
        if (drawn.style == QTextFrameFormat::BorderStyle_None)
            return drawn;
        // A style without a brush draws in black.
        if (drawn.brush.style() == Qt::NoBrush)
            drawn.brush = Qt::black;

        // The thickness goes to `along` for top and bottom edges, which grow downward, and to
        // `across` for left and right edges, which grow rightward.
        const bool horizontal = edge == TableEdges::Top || edge == TableEdges::Bottom;
        (horizontal ? drawn.along : drawn.across) = data.width * m_scale;
        const Edge first = horizontal ? TableEdges::Left : TableEdges::Top;
        const Edge last = horizontal ? TableEdges::Right : TableEdges::Bottom;
        // The start is floored and the end ceiled, so the shortened line still stands on whole
        // pixels.
        drawn.start = std::floor(anchorOffset(cell, data, first, false));
        drawn.end = std::ceil(anchorOffset(cell, data, last, true));
        // A 3-pixel collapsed border has half 1.5: a top or left edge moves out by 2, a bottom or
        // right edge by 1, so the two halves together cover 3 pixels.
        if (m_edges.collapse()) {
            // Half of a collapsed border lies outside the cell.
            const qreal half = collapseOffset(data);
            switch (edge) {
            case TableEdges::Top: drawn.shift = QPointF(0, -std::ceil(half)); break;
            case TableEdges::Bottom: drawn.shift = QPointF(0, std::floor(half)); break;
            case TableEdges::Left: drawn.shift = QPointF(-std::ceil(half), 0); break;
            case TableEdges::Right: drawn.shift = QPointF(std::floor(half), 0); break;
            }
        }
        return drawn;
    }

    const TableEdges &m_edges;
    QPainter *m_painter;
    qreal m_scale;
    QTextTable *m_table;
    // The engine's cache, which outlives this object and keeps measured edges for later paints.
    TableBorderCache &m_cache;
    QTextFrameFormat::BorderStyle m_gridStyle;
    QBrush m_gridBrush;
    // By cell and edge, for the paint.
    std::unordered_map<quint64, EdgeData> m_axisEdges;
};

// The selections as one cell of a table sees them: a selection of whole
// cells selects all of this cell or none of it, and no selection spans
// the width of a cell.
void selectionsForCell(QAbstractTextDocumentLayout::PaintContext &context, const QTextTableCell &cell,
                       int row, int column, const std::vector<int> &selected)
{
    // `selected` holds four numbers per selection (first row, first column, row count, column
    // count), with -1 as the first row when the selection holds no cells of this table. Such
    // selections keep their cursor; only the full-width property is removed from every selection.
    for (int i = 0; i < context.selections.size(); ++i) {
        const int rowStart = selected[size_t(i) * 4];
        const int columnStart = selected[size_t(i) * 4 + 1];
        const int rows = selected[size_t(i) * 4 + 2];
        const int columns = selected[size_t(i) * 4 + 3];
        QAbstractTextDocumentLayout::Selection &selection = context.selections[i];
        if (rowStart != -1) {
            if (row >= rowStart && row < rowStart + rows && column >= columnStart
                && column < columnStart + columns) {
                const int first = cell.firstPosition();
                int last = cell.lastPosition();
                // first == last only for an empty cell; one more position gives the selection a
                // length, so the empty cell still shows as selected.
                if (first == last)
                    ++last; // an empty cell is selected too
                selection.cursor.setPosition(first);
                selection.cursor.setPosition(last, QTextCursor::KeepAnchor);
            } else {
                selection.cursor.clearSelection();
            }
        }
        selection.format.clearProperty(QTextFormat::FullWidthSelection);
    }
}

} // namespace

LayoutPainter::LayoutPainter(LayoutEngine &engine, QPainter *painter, int cursorWidth)
    : m_engine(engine)
    , m_painter(painter)
    , m_cursorWidth(cursorWidth)
{
}

// Margins are converted to device units and passed through fixed-point rounding, so the painted
// text area uses the same values as the layout.
void LayoutPainter::paint(const Context &context)
{
    const QTextDocument *doc = m_engine.document();
    const QTextFrameFormat format = doc->rootFrame()->frameFormat();
    const QSizeF size = m_engine.documentSize();
    const LayoutContext &layout = m_engine.context();
    const qreal leftMargin =
        fixed::toReal(fixed::round(fixed::fromReal(layout.toDevice(format.leftMargin()))));
    const qreal rightMargin =
        fixed::toReal(fixed::round(fixed::fromReal(layout.toDevice(format.rightMargin()))));
    m_textArea = QRectF(QPointF(), size).adjusted(leftMargin, 0, -rightMargin, 0);
    const QRectF &clip = context.clip;
    // m_textArea is set before this check, so drawBlock never sees a stale area. When the clip
    // lies wholly outside the document, nothing is painted, not even the background.
    if (clip.isValid()
        && (clip.bottom() < 0 || size.height() < clip.top() || clip.right() < 0
            || size.width() < clip.left()))
        return;

    const QBrush background = format.background();
    // Only the clip is filled. A gradient spans the whole paint device, and a pattern is anchored
    // inside the margin and the border.
    if (background != Qt::NoBrush) {
        QRectF gradientRect;
        gradientRect.setWidth(m_painter->device()->width());
        gradientRect.setHeight(m_painter->device()->height());
        const qreal border = fixed::toReal(fixed::round(fixed::fromReal(layout.toDevice(format.border()))));
        const qreal top = fixed::toReal(fixed::round(fixed::fromReal(layout.toDevice(format.topMargin()))));
        fillBackground(m_painter, clip, background, QPointF(leftMargin + border, top + border), gradientRect);
    }
    const qreal border = fixed::toReal(fixed::round(fixed::fromReal(layout.toDevice(format.border()))));
    if (border != 0) {
        const qreal top = fixed::toReal(fixed::round(fixed::fromReal(layout.toDevice(format.topMargin()))));
        const qreal bottom =
            fixed::toReal(fixed::round(fixed::fromReal(layout.toDevice(format.bottomMargin()))));
        // Width 100, margins 10 and 10, border 2 gives w = 76. The rectangle runs from 10 to 88,
        // and drawBorder puts the right border at 88 to 90.
        const qreal w = size.width() - 2 * border - leftMargin - rightMargin;
        const qreal h = size.height() - 2 * border - top - bottom;
        m_painter->save();
        m_painter->setBrush(Qt::lightGray);
        m_painter->setPen(Qt::NoPen);
        drawBorder(QRectF(leftMargin, top, w + border, h + border), border, format.borderBrush(),
                   format.borderStyle());
        m_painter->restore();
    }

    QTextBlock cursorBlock;
    // The root flow starts at block 0 and at the origin. `cursorBlock` is filled only for a caret
    // in an empty paragraph hidden before a table.
    drawFlow(m_engine.root(), 0, QPointF(), context, true, &cursorBlock);
    if (cursorBlock.isValid()) {
        const QPen pen = m_painter->pen();
        m_painter->setPen(context.palette.color(QPalette::Text));
        // The caret is drawn after the whole flow, so the table drawn after its paragraph does not
        // cover it.
        drawCaret(cursorBlock.layout(), QPointF(), context.cursorPosition - cursorBlock.position());
        m_painter->setPen(pen);
    }
}

void LayoutPainter::drawFlow(const Flow &flow, int flowFirst, const QPointF &offset, const Context &context,
                             bool inRoot, QTextBlock *cursorBlock)
{
    const HeightTree &items = flow.items();
    // An empty flow draws nothing, not even its floats.
    if (items.count() == 0)
        return;
    const QTextDocument *doc = m_engine.document();
    const bool clipped = context.clip.isValid();
    // The clip is moved into this flow's fixed-point coordinates; without a clip, every item is
    // drawn.
    const qint64 top = clipped ? fixed::fromReal(context.clip.top() - offset.y()) : 0;
    const qint64 bottom = clipped ? fixed::fromReal(context.clip.bottom() - offset.y()) : 0;
    // One item before the one at the clip's top is drawn as well. The start place gives both the
    // height above it and the number of the first block it holds.
    int index = clipped ? std::max(0, items.findHeight(top - flow.top).index - 1) : 0;
    const HeightTree::Place start = items.at(index);
    qint64 slot = flow.top + start.heightBefore;
    int number = flowFirst + int(start.weightBefore);
    QTextBlock block = doc->findBlockByNumber(number);
    QTextBlock previousBlock;
    // Whether the item before the first one drawn is a table, so an empty paragraph just after it
    // is handled the same way whatever the clip.
    bool afterTable =
        index > 0 && items.item(index - 1).box && m_engine.box(items.item(index - 1).box)->isTable();
    // Floats standing above the clip's first item may reach into it.
    for (const auto &[box, first] : flow.floatingBefore(m_engine, flowFirst, index))
        drawFrame(box, first, offset + QPointF(fixed::toReal(box->x), fixed::toReal(box->floatY)), context);
    // Stops at the first item that starts below the clip's bottom.
    for (; index < items.count() && (!clipped || slot <= bottom); ++index) {
        const Item &item = items.item(index);
        if (item.box) {
            FrameBox *box = m_engine.box(item.box);
            // A floating box stands at its own float position; any other box stands at its slot,
            // lowered by the item's lead.
            const qint64 y = box->floating ? box->floatY : slot + item.lead;
            drawFrame(box, number, offset + QPointF(fixed::toReal(box->x), fixed::toReal(y)), context);
            // The empty paragraph just before a table drew no caret. When the caret is in it, it
            // is handed to the caller, which draws it once the whole flow is painted.
            if (previousBlock.isValid() && box->isTable() && hidesBeforeTable(previousBlock)
                && previousBlock.contains(context.cursorPosition))
                *cursorBlock = previousBlock;
            previousBlock = QTextBlock();
            afterTable = box->isTable();
        } else {
            const BlockPlace place = flow.blockPlace(m_engine, index, slot);
            // The text layout's position is set on every paint, so the layout and later queries on
            // it use the place the flow gives.
            block.layout()->setPosition(QPointF(fixed::toReal(place.x), fixed::toReal(place.y)));
            // Only in the root flow: an empty paragraph right before a table hides its caret.
            const bool hidden = inRoot && index + 1 < items.count() && items.item(index + 1).box
                                && m_engine.box(items.item(index + 1).box)->isTable()
                                && hidesBeforeTable(block);
            // An empty paragraph just after a table shows no selection.
            if (afterTable && block.length() == 1) {
                Context plain = context;
                plain.selections.clear();
                drawBlock(offset, plain, block, inRoot, hidden);
            } else {
                drawBlock(offset, context, block, inRoot, hidden);
            }
            previousBlock = block;
            afterTable = false;
        }
        slot += item.height;
        number += item.weight;
        // The items of a box count toward `number`, so the paragraph after a box is looked up by
        // its number; after a paragraph, the next block follows directly.
        block = item.box ? doc->findBlockByNumber(number) : block.next();
    }
    // Floating pictures, over the text.
    for (const Flow::Float &f : flow.floats()) {
        // Only placed floats are drawn, and only for frames with no text of their own (first
        // position past last) that are not in the flow.
        if (!f.placed || f.frame->firstPosition() <= f.frame->lastPosition()
            || f.frame->frameFormat().position() == QTextFrameFormat::InFlow)
            continue;
        // The object character stands just before the frame. Its character format is taken from
        // the fragment holding that position; if no fragment holds it, the format stays default.
        const int position = f.frame->firstPosition() - 1;
        const QTextBlock holder = doc->findBlock(position);
        QTextCharFormat format;
        for (auto it = holder.begin(); !it.atEnd(); ++it) {
            if (it.fragment().contains(position))
                format = it.fragment().charFormat();
        }
        QAbstractTextDocumentLayout *layout = doc->documentLayout();
        // Without a handler for the object type, nothing is drawn. The picture's rectangle is the
        // float's place and size, relative to this flow's offset.
        if (QTextObjectInterface *handler = layout->handlerForObject(format.objectType())) {
            const QRectF rect(offset + QPointF(fixed::toReal(f.x), fixed::toReal(f.y)),
                              QSizeF(fixed::toReal(f.width), fixed::toReal(f.height)));
            handler->drawObject(m_painter, rect, const_cast<QTextDocument *>(doc), position, format);
        }
    }
}

void LayoutPainter::drawBlock(const QPointF &offset, const Context &context, const QTextBlock &block,
                              bool inRoot, bool hiddenBeforeTable)
{
    QTextLayout *layout = block.layout();
    QRectF r = layout->boundingRect();
    r.translate(offset + layout->position());
    const QRectF &clip = context.clip;
    // Hidden paragraphs and paragraphs wholly above or below the clip are skipped before their
    // glyphs are kept.
    if (!block.isVisible() || (clip.isValid() && (r.bottom() < clip.y() || r.top() > clip.bottom())))
        return;
    // Marks the paragraph so that its glyphs are kept for the next paints.
    m_engine.keepShaped(block);
    const QTextDocument *doc = m_engine.document();
    const QTextBlockFormat format = block.blockFormat();

    // A rule's paragraph names the rule's colour by its background, which
    // is not filled.
    const bool rule = format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    const QBrush background = format.background();
    if (background != Qt::NoBrush && !rule) {
        QRectF rect = r;
        // Unwrapped text in the root frame: the background reaches across
        // the page rather than the text.
        if (inRoot && doc->pageSize().width() <= 0)
            rect.setRight(m_textArea.right());
        fillBackground(m_painter, rect, background, r.topLeft());
    }

    QList<QTextLayout::FormatRange> selections;
    const int position = block.position();
    const int length = block.length();
    const QTextCharFormat *selectionFormat = nullptr;
    // Selections are made relative to the paragraph: with the paragraph at 100, a selection from
    // 105 to 110 becomes start 5, length 5. Selections that do not meet the paragraph add nothing.
    for (const QAbstractTextDocumentLayout::Selection &range : context.selections) {
        const int start = range.cursor.selectionStart() - position;
        const int end = range.cursor.selectionEnd() - position;
        if (start < length && end > 0 && end > start) {
            QTextLayout::FormatRange o;
            o.start = start;
            o.length = end - start;
            o.format = range.format;
            selections.append(o);
        } else if (!range.cursor.hasSelection() && range.format.hasProperty(QTextFormat::FullWidthSelection)
                   && block.contains(range.cursor.position())) {
            // A whole-width selection needs only a position to name its line.
            QTextLayout::FormatRange o;
            const QTextLine line = layout->lineForTextPosition(range.cursor.position() - position);
            o.start = line.textStart();
            o.length = line.textLength();
            // When the line ends at the last character, the range grows by one to cover the
            // paragraph separator.
            if (o.start + o.length == length - 1)
                ++o.length; // the paragraph's end
            o.format = range.format;
            selections.append(o);
        }
        // A selection that starts before this paragraph and reaches into it gives its format to
        // the list label.
        if (start < 0 && end >= 1)
            selectionFormat = &range.format;
    }

    const QTextObject *object = doc->objectForFormat(format);
    if (object && object->format().toListFormat().style() != QTextListFormat::ListStyleUndefined)
        ListLabels::draw(m_painter, offset, block, selectionFormat, context.palette,
                         m_engine.document()->documentLayout()->paintDevice());

    const QPen pen = m_painter->pen();
    m_painter->setPen(context.palette.color(QPalette::Text));
    // Text is clipped to the text area as well as to the clip, so it does not spill into the
    // margins.
    layout->draw(m_painter, offset, selections, clip.isValid() ? (clip & m_textArea) : m_textArea);

    // A negative position below -1 stands for a caret in preedit text: -5 puts the caret at the
    // preedit position plus 3. A paragraph hidden before a table draws no caret here.
    if (!hiddenBeforeTable
        && ((context.cursorPosition >= position && context.cursorPosition < position + length)
            || (context.cursorPosition < -1 && !layout->preeditAreaText().isEmpty()))) {
        int cursor = context.cursorPosition;
        if (cursor < -1)
            cursor = layout->preeditAreaPosition() - (cursor + 2);
        else
            cursor -= position;
        drawCaret(layout, offset, cursor);
    }

    if (rule) {
        // The rule's length is taken against the paragraph's width: 50% of 400 is 200, drawn from
        // the middle minus 100 to the middle plus 100.
        const qreal width =
            format.lengthProperty(QTextFormat::BlockTrailingHorizontalRulerWidth).value(r.width());
        m_painter->setPen(format.hasProperty(QTextFormat::BackgroundBrush)
                              ? background.color()
                              : context.palette.color(QPalette::Dark));
        qreal y = r.bottom();
        // An empty paragraph draws its rule across its middle; one with text draws it along its
        // bottom.
        if (block.length() == 1)
            y = r.top() + r.height() / 2;
        const qreal middle = r.left() + r.width() / 2;
        m_painter->drawLine(QLineF(middle - width / 2, y, middle + width / 2, y));
    }
    m_painter->setPen(pen);
}

void LayoutPainter::drawCaret(QTextLayout *layout, const QPointF &offset, int position)
{
    // The document's own layout lets a paragraph's glyphs go once it is
    // drawn; its caret at the start of a wrapped line then takes the height
    // of the line rather than that of the text before it, on the line
    // above. Kept glyphs are let go for such a caret, so that it is the same.
    const QTextLine line = layout->lineForTextPosition(position);
    // The cache setting is put back after the caret is drawn, whatever it was before.
    const bool kept = layout->cacheEnabled();
    if (kept && line.isValid() && line.lineNumber() > 0 && line.textStart() == position) {
        layout->setCacheEnabled(false);
        // Draws no line, and lets the glyphs go.
        layout->draw(m_painter, QPointF(), {}, QRectF(0, -1e9, 1, 1));
    }
    layout->drawCursor(m_painter, offset, position, m_cursorWidth);
    layout->setCacheEnabled(kept);
}

void LayoutPainter::drawFrame(FrameBox *box, int boxFirst, const QPointF &offset, const Context &context)
{
    // Frames stand on whole pixels, so that adjacent borders meet.
    const QPointF off = QPointF(offset.toPoint());
    const QRectF &clip = context.clip;
    const qreal width = fixed::toReal(box->width);
    const qreal height = fixed::toReal(box->height);
    // A frame wholly outside the clip is skipped, with its decoration and contents.
    if (clip.isValid()
        && (off.y() > clip.bottom() || off.y() + height < clip.top() || off.x() > clip.right()
            || off.x() + width < clip.left()))
        return;
    if (box->isTable())
        drawTable(static_cast<TableBox *>(box), boxFirst, off, context);
    else
        drawPlainFrame(static_cast<PlainFrameBox *>(box), boxFirst, off, context);
}

void LayoutPainter::drawPlainFrame(PlainFrameBox *box, int boxFirst, const QPointF &off,
                                   const Context &context)
{
    const QRectF rect(off, QSizeF(fixed::toReal(box->width), fixed::toReal(box->height)));
    drawDecoration(box, rect);
    QTextBlock cursorBlock;
    // The frame's flow is drawn from the frame's rounded corner. A caret hidden there is drawn
    // after the frame's flow, using the same offset.
    drawFlow(box->flow(), boxFirst, off, context, false, &cursorBlock);
    if (cursorBlock.isValid()) {
        const QPen pen = m_painter->pen();
        m_painter->setPen(context.palette.color(QPalette::Text));
        drawCaret(cursorBlock.layout(), off, context.cursorPosition - cursorBlock.position());
        m_painter->setPen(pen);
    }
}

void LayoutPainter::drawDecoration(FrameBox *box, const QRectF &rect)
{
    // Margins and border are in fixed-point units and are converted only where rectangles are
    // built.
    const qint32 topMargin = box->topMargin();
    const qint32 bottomMargin = box->bottomMargin();
    const qint32 leftMargin = box->leftMargin();
    const qint32 rightMargin = box->rightMargin();
    const qint32 border = box->border();
    const QTextFrameFormat format = box->frame()->frameFormat();
    const QBrush background = format.background();
    // The background fills only the area inside the margins and the border, with its pattern
    // anchored at that area's corner.
    if (background != Qt::NoBrush) {
        const QRectF area =
            rect.adjusted(fixed::toReal(leftMargin + border), fixed::toReal(topMargin + border),
                          -fixed::toReal(rightMargin + border), -fixed::toReal(bottomMargin + border));
        fillBackground(m_painter, area, background, area.topLeft());
    }
    if (border == 0)
        return;
    m_painter->save();
    m_painter->setBrush(Qt::lightGray);
    m_painter->setPen(Qt::NoPen);
    const qreal b = fixed::toReal(border);
    // The same geometry as the root border in paint: the rectangle's right and bottom sides are
    // the inner sides, and drawBorder adds the border width beyond them.
    const qreal w = rect.width() - 2 * b - fixed::toReal(leftMargin + rightMargin);
    const qreal h = rect.height() - 2 * b - fixed::toReal(topMargin + bottomMargin);
    drawBorder(
        QRectF(rect.left() + fixed::toReal(leftMargin), rect.top() + fixed::toReal(topMargin), w + b, h + b),
        b, format.borderBrush(), format.borderStyle());
    m_painter->restore();
}

// The left edge spans the full height including both left corners; the top and bottom edges run
// from inside the left edge to the outer right side, taking the right corners; the right edge
// fills the gap between them. Antialiasing is switched off again only when it was off before.
void LayoutPainter::drawBorder(const QRectF &rect, qreal border, const QBrush &brush, int style)
{
    const auto s = QTextFrameFormat::BorderStyle(style);
    const bool plain = !(m_painter->renderHints() & QPainter::Antialiasing);
    m_painter->setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect.toRect();
    EdgePainter::draw(m_painter, r.left(), r.top(), r.left() + border, r.bottom() + border, 0, 0,
                      TableEdges::Left, s, brush);
    EdgePainter::draw(m_painter, r.left() + border, r.top(), r.right() + border, r.top() + border, 0, 0,
                      TableEdges::Top, s, brush);
    EdgePainter::draw(m_painter, r.right(), r.top() + border, r.right() + border, r.bottom(), 0, 0,
                      TableEdges::Right, s, brush);
    EdgePainter::draw(m_painter, r.left() + border, r.bottom(), r.right() + border, r.bottom() + border, 0, 0,
                      TableEdges::Bottom, s, brush);
    if (plain)
        m_painter->setRenderHint(QPainter::Antialiasing, false);
}

void LayoutPainter::drawTable(TableBox *box, int boxFirst, const QPointF &off, const Context &context)
{
    QTextTable *table = box->table();
    const int rows = box->rows();
    const int columns = box->columns();
    // Four numbers per selection, all -1 unless the selection's cursor is in this table;
    // selectionsForCell reads them in that order.
    std::vector<int> selected(size_t(context.selections.size()) * 4, -1);
    for (int i = 0; i < context.selections.size(); ++i) {
        const QTextCursor &cursor = context.selections.at(i).cursor;
        if (cursor.currentTable() == table) {
            int row = -1;
            int rowCount = -1;
            int column = -1;
            int columnCount = -1;
            cursor.selectedTableCells(&row, &rowCount, &column, &columnCount);
            selected[size_t(i) * 4] = row;
            selected[size_t(i) * 4 + 1] = column;
            selected[size_t(i) * 4 + 2] = rowCount;
            selected[size_t(i) * 4 + 3] = columnCount;
        }
    }
    const QRectF frameRect(off, QSizeF(fixed::toReal(box->width), fixed::toReal(box->height)));
    // Collapsed tables draw no frame border or background here; the cells' edges make up the outer
    // border.
    if (!box->collapse())
        drawDecoration(box, frameRect);

    int firstRow = 0;
    int lastRow = rows;
    if (context.clip.isValid()) {
        // The rows the clip meets, and one on either side.
        const qint64 top = fixed::fromReal(context.clip.top() - off.y());
        // With rows at 0, 20 and 40 and the clip's top at 25, row becomes 2 and the first row
        // drawn is 1. With the clip's bottom at 45 and three rows, the range stays open to the
        // end.
        int row = box->rowAt(top);
        if (box->rowTop(row) < top)
            ++row;
        if (row < rows && row > 0)
            firstRow = row - 1;
        const qint64 bottom = fixed::fromReal(context.clip.bottom() - off.y());
        row = box->rowAt(bottom);
        if (box->rowTop(row) <= bottom)
            ++row;
        if (row < rows)
            lastRow = row + 1;
    }
    // A merged cell that starts above the first row but reaches into it lowers the first row to
    // its own, so the cell is drawn from where it starts.
    for (int c = 0; c < columns; ++c) {
        if (const TableBox::Cell *cell = box->coveringCell(firstRow, c))
            firstRow = qMin(firstRow, cell->row);
    }

    CellBorders borders(*box, m_painter, m_engine.context().scale(), m_engine.tableBorders());
    QTextBlock cursorBlock;
    QPointF cursorOffset = off;
    for (int r = firstRow; r < lastRow; ++r) {
        for (int c = 0; c < columns; ++c) {
            TableBox::Cell *cell = box->coveringCell(r, c);
            // Each cell is drawn once, from its top-left grid position; the other positions it
            // covers are skipped.
            if (!cell || cell->row != r || cell->column != c)
                continue;
            const TableEdges::GridCell grid = box->gridCell(*cell);
            const QTextTableCell &text = grid.text;
            Context cellContext = context;
            selectionsForCell(cellContext, text, r, c, selected);
            QRectF cellRect = box->cellRect(*cell);
            cellRect.translate(off);
            if (cellContext.clip.isValid()) {
                // A cell is skipped only when the clip misses the cell grown by its border: half
                // of each edge width when borders collapse, the whole table border otherwise.
                QRectF reach = cellRect;
                if (box->collapse()) {
                    reach.adjust(-borders.axisEdge(grid, TableEdges::Left).width / 2,
                                 -borders.axisEdge(grid, TableEdges::Top).width / 2,
                                 borders.axisEdge(grid, TableEdges::Right).width / 2,
                                 borders.axisEdge(grid, TableEdges::Bottom).width / 2);
                } else {
                    const qreal border = fixed::toReal(box->border());
                    reach.adjust(-border, -border, border, border);
                }
                if (!reach.intersects(cellContext.clip))
                    continue;
            }
            if (!box->collapse() && box->border() != 0) {
                const qreal border = fixed::toReal(box->border());
                // Grown by the border on the left and the top only; drawBorder adds the border
                // beyond the right and bottom sides itself.
                const QRectF borderRect(cellRect.left() - border, cellRect.top() - border,
                                        cellRect.width() + border, cellRect.height() + border);
                // The cells' borders are the table's turned inside out.
                QTextFrameFormat::BorderStyle style = table->format().borderStyle();
                switch (style) {
                case QTextFrameFormat::BorderStyle_Inset: style = QTextFrameFormat::BorderStyle_Outset; break;
                case QTextFrameFormat::BorderStyle_Outset: style = QTextFrameFormat::BorderStyle_Inset; break;
                case QTextFrameFormat::BorderStyle_Groove: style = QTextFrameFormat::BorderStyle_Ridge; break;
                case QTextFrameFormat::BorderStyle_Ridge: style = QTextFrameFormat::BorderStyle_Groove; break;
                default: break;
                }
                // drawBorder does not put the brush and pen back, so they are kept and restored
                // here.
                const QBrush brush = m_painter->brush();
                const QPen pen = m_painter->pen();
                drawBorder(borderRect, border, table->format().borderBrush(), style);
                m_painter->setBrush(brush);
                m_painter->setPen(pen);
            }
            const QBrush background = text.format().background();
            const QPointF brushOrigin = m_painter->brushOrigin();
            // Pattern brushes keep their origin at the cell's corner while the cell's text is
            // drawn, and the old origin comes back after it.
            if (background.style() != Qt::NoBrush) {
                fillBackground(m_painter, cellRect, background, cellRect.topLeft());
                if (background.style() > Qt::SolidPattern)
                    m_painter->setBrushOrigin(cellRect.topLeft());
            }
            // Edges are drawn after the background, so the fill does not cover them.
            borders.draw(grid, cellRect);
            // Text starts inside the padding and is lowered by the cell's vertical offset.
            const QPointF cellPos(cellRect.left() + fixed::toReal(box->leftPadding(*cell)),
                                  cellRect.top() + fixed::toReal(box->topPadding(*cell) + cell->offset));
            QTextBlock repaint;
            drawFlow(cell->flow, box->cellFirstBlock(boxFirst, *cell), cellPos, cellContext, false, &repaint);
            // When several cells hand back a caret, the last one wins; it is drawn with that
            // cell's text position.
            if (repaint.isValid()) {
                cursorBlock = repaint;
                cursorOffset = cellPos;
            }
            if (background.style() > Qt::SolidPattern)
                m_painter->setBrushOrigin(brushOrigin);
        }
    }
    // The caret is drawn after all the cells, so the borders and backgrounds of later cells do not
    // cover it.
    if (cursorBlock.isValid()) {
        const QPen pen = m_painter->pen();
        m_painter->setPen(context.palette.color(QPalette::Text));
        drawCaret(cursorBlock.layout(), cursorOffset, context.cursorPosition - cursorBlock.position());
        m_painter->setPen(pen);
    }
}
