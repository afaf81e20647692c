/*
 * Lays out a text table as a box of rows, where each cell holds its own flow of the document's
 * blocks. The rows sit in a height tree whose weights are block counts and whose heights are row
 * heights. build reads the format and makes the cells. Columns are sized from each cell's measured
 * narrowest and widest widths, first for a window of rows and then further as rows are shown or
 * background steps run. Rows are laid out a group at a time, a group being the rows tied together
 * by row spans, and most state is stamped with the engine's generation so that it is redone once
 * that generation moves on.
 */
#include "textlayout/TableBox.h"

#include "textlayout/Fixed.h"
#include "textlayout/LayoutEngine.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

using Item = HeightTree::Item;

// Rows measured at once before a table is first shown; a longer table is
// measured further as it is shown and in the background.
constexpr int firstMeasured = 64;
// Rows below those measured that a table measures to show the ones after
// them; a jump further down (Ctrl+End) shows its rows in the columns sized
// so far, and leaves the rows between to the background.
constexpr int measuredAhead = 256;

} // namespace

TableBox::TableBox(QTextTable *table)
    : FrameBox(table)
{
}

TableBox::~TableBox() = default;

QTextTable *TableBox::table() const
{
    return static_cast<QTextTable *>(frame());
}

// Resets everything sized for earlier settings: no rows count as measured and the widths are
// stale. An available width of -1 makes the next setColumn record its width as new. The width of
// the engine's root stands in for the content width until the columns are placed.
void TableBox::build(LayoutEngine &engine, int first)
{
    readFormat(engine);
    buildCells(engine, first);
    m_measuredRows = 0;
    m_widthsValid = false;
    m_available = -1;
    m_contentsWidth = engine.root().right - engine.root().left;
    updateSize();
}

// Makes one Cell per cell of the table, in row and column order, which is also the order of their
// blocks, so each cell's flow takes the blocks from number up to its own last block. Grid
// positions covered by a span are skipped, because cellAt there reports the spanning cell's row or
// column.
void TableBox::buildCells(LayoutEngine &engine, int first)
{
    release(engine);
    m_edited.clear();
    QTextTable *t = table();
    const QTextDocument *doc = engine.document();
    const int rowCount = t->rows();
    const int columnCount = t->columns();
    m_cells.clear();
    m_cells.resize(size_t(rowCount));
    m_widths.assign(size_t(columnCount), 0);
    m_columnPositions.assign(size_t(columnCount), 0);
    m_spans = false;
    // Until the columns are sized, each gets an even share of the page.
    const qint32 guess = (engine.root().right - engine.root().left) / qMax(1, columnCount);
    std::vector<Item> rowItems(static_cast<size_t>(rowCount));
    blockCount = 0;
    int number = first;
    for (int r = 0; r < rowCount; ++r) {
        Item &row = rowItems[size_t(r)];
        row.weight = 0;
        qint32 tallest = 0;
        for (int c = 0; c < columnCount; ++c) {
            const QTextTableCell text = t->cellAt(r, c);
            if (text.row() != r || text.column() != c)
                continue;
            auto cell = std::make_unique<Cell>(t);
            cell->row = r;
            cell->column = c;
            cell->rowSpan = text.rowSpan();
            cell->columnSpan = text.columnSpan();
            m_spans = m_spans || cell->rowSpan > 1 || cell->columnSpan > 1;
            // The number of the cell's last block: its flow covers number..last, and the next cell
            // starts right after it.
            const int last = doc->findBlock(text.lastPosition()).blockNumber();
            cell->flow.right = guess * cell->columnSpan;
            cell->flow.build(engine, number, last);
            row.weight += cell->flow.blockCount();
            number = last + 1;
            if (cell->rowSpan == 1)
                tallest = qMax<qint32>(tallest, qint32(cell->flow.bottom()));
            m_cells[size_t(r)].push_back(std::move(cell));
        }
        // This first row height comes from cells laid out at the guessed width. Cells that span
        // rows do not count here; layoutGroup spreads them later.
        row.height = tallest + 2 * (m_cellPadding + m_borderCell) + m_spacing;
        blockCount += row.weight;
    }
    m_rows.replace(0, m_rows.count(), rowItems);
    m_freshRows = 0;
    // For each row, store the last row of its group; a group grows while any cell in it spans past
    // the group's current end. For example, a cell in row 0 spanning two rows and a cell in row 1
    // spanning three make rows 0 to 3 one group, and each of those rows stores 3.
    m_groupEnds.assign(size_t(rowCount), 0);
    for (int r = 0; r < rowCount;) {
        int end = r;
        for (int g = r; g <= end; ++g) {
            for (const auto &cell : m_cells[size_t(g)])
                end = qMax(end, g + cell->rowSpan - 1);
        }
        // A span that reaches past the table's last row is cut back to that row.
        end = qMin(end, rowCount - 1);
        for (int g = r; g <= end; ++g)
            m_groupEnds[size_t(g)] = end;
        r = end + 1;
    }
}

// Edited cells are re-measured first, since they can make the widths stale. If the widths are
// stale, the rows counted as measured are measured and the columns placed. When any width or
// position moved, every row is marked stale and m_resized is set.
void TableBox::sizeColumns(LayoutEngine &engine, int boxFirst)
{
    remeasureEdited(engine, boxFirst);
    if (!m_widthsValid) {
        measureRows(engine, boxFirst, m_measuredRows, 0);
        if (distribute(engine, boxFirst)) {
            invalidateRows();
            m_resized = true;
        }
    }
}

// Reports a resize only once, because the flag is cleared as it is read.
bool TableBox::takeResized()
{
    return std::exchange(m_resized, false);
}

void TableBox::remeasureEdited(LayoutEngine &engine, int boxFirst)
{
    if (m_edited.empty())
        return;
    // An edited cell changes the columns only where its narrowest or, for
    // a column sized by its content, its widest width changed.
    bool variable = false;
    const QList<QTextLength> constraints = table()->format().columnWidthConstraints();
    // value() gives a default QTextLength, which is VariableLength, for columns past the end of
    // the list, so those columns count as variable too.
    for (int i = 0; i < columns(); ++i)
        variable = variable || constraints.value(i).type() == QTextLength::VariableLength;
    const quint32 generation = engine.generation();
    for (Cell *cell : m_edited) {
        // A cell already measured in this generation keeps its widths. When the widths are already
        // stale, the full measure in sizeColumns covers the cell anyway.
        if (cell->measured[0] == generation || !m_widthsValid)
            continue;
        const qint32 minimum = cell->minimum[0];
        const qint32 maximum = cell->maximum[0];
        // Widths before and after are compared in mode 0 only, the measure that does not force
        // breaking anywhere.
        measureCell(engine, cellFirstBlock(boxFirst, *cell), *cell, 0);
        if (cell->minimum[0] != minimum || (variable && cell->maximum[0] != maximum))
            m_widthsValid = false;
    }
    m_edited.clear();
}

void TableBox::release(LayoutEngine &engine)
{
    for (auto &row : m_cells) {
        for (auto &cell : row)
            cell->flow.release(engine);
    }
}

void TableBox::readFormat(LayoutEngine &engine)
{
    // Runs once per engine generation; every later call in the same generation returns here.
    if (m_formatGeneration == engine.generation())
        return;
    m_formatGeneration = engine.generation();
    const LayoutContext &context = engine.context();
    const QTextTableFormat format = table()->format();
    const auto length = [&context](qreal value) {
        return fixed::round(fixed::fromReal(context.toDevice(value)));
    };
    readEdges(context, format);
    m_collapse = format.borderCollapse();
    m_inCell = qobject_cast<QTextTable *>(table()->parentFrame()) != nullptr;
    // The edge resolver asks for the cell at a grid position. A position covered by a spanning
    // cell resolves to that Cell's grid; any other position goes straight to the document's cell.
    m_edges.emplace(table(), m_collapse, [this](int row, int column) {
        if (const Cell *cell = coveringCell(row, column))
            return gridCell(*cell);
        return TableEdges::GridCell::of(table()->cellAt(row, column));
    });
    // With collapsed borders, cells draw no border of their own and there is no spacing, since
    // each border lies half outside its cell.
    m_borderCell = m_collapse ? 0 : m_border;
    m_spacing = length(m_collapse ? 0 : format.cellSpacing());
    m_scale = context.scale();
    m_cellPadding = fixed::fromReal(context.toDevice(format.cellPadding()));
    m_outerTop = m_outerBottom = m_outerLeft = m_outerRight = m_border;
    if (m_collapse) {
        // Each outer side takes half the widest border among the cells along it. For example,
        // bottom edges of 2 and 6 in the last row make m_outerBottom half of 6, converted to
        // device units and rounded.
        qreal widest[4] = {0, 0, 0, 0};
        const auto widen = [this, &widest](int row, int column, TableEdges::Edge edge) {
            widest[edge] =
                qMax(widest[edge],
                     m_edges->cellEdge(TableEdges::GridCell::of(table()->cellAt(row, column)), edge).width);
        };
        const int rowCount = table()->rows();
        const int columnCount = table()->columns();
        for (int r = 0; r < rowCount; ++r) {
            if (r == 0) {
                for (int c = 0; c < columnCount; ++c)
                    widen(r, c, TableEdges::Top);
            }
            if (r == rowCount - 1) {
                for (int c = 0; c < columnCount; ++c)
                    widen(r, c, TableEdges::Bottom);
            }
            widen(r, 0, TableEdges::Left);
            widen(r, columnCount - 1, TableEdges::Right);
        }
        m_outerTop = fixed::round(fixed::fromReal(context.toDevice(widest[TableEdges::Top] / 2)));
        m_outerBottom = fixed::round(fixed::fromReal(context.toDevice(widest[TableEdges::Bottom] / 2)));
        m_outerLeft = fixed::round(fixed::fromReal(context.toDevice(widest[TableEdges::Left] / 2)));
        m_outerRight = fixed::round(fixed::fromReal(context.toDevice(widest[TableEdges::Right] / 2)));
    }
    // Top of row 0 inside the box; rowTop adds to it the heights of the rows above from the tree.
    m_rowTop = m_topMargin + m_padding + m_outerTop + m_spacing + m_border;
    // Everything measured or laid out before was for other settings.
    m_measuredRows = 0;
    m_widthsValid = false;
}

QTextTableCell TableBox::textCell(const Cell &cell) const
{
    return table()->cellAt(cell.row, cell.column);
}

TableEdges::GridCell TableBox::gridCell(const Cell &cell) const
{
    return {textCell(cell), cell.row, cell.column, cell.rowSpan, cell.columnSpan};
}

qint32 TableBox::padding(const Cell &cell, TableEdges::Edge edge) const
{
    // Paddings are worked out once per format generation and cached in the cell.
    if (cell.padded != m_formatGeneration) {
        // The padding the cell's format asks for, or the table's, and half
        // a collapsed border or a whole one.
        static const QTextFormat::Property properties[4] = {
            QTextFormat::TableCellTopPadding, QTextFormat::TableCellRightPadding,
            QTextFormat::TableCellBottomPadding, QTextFormat::TableCellLeftPadding};
        const TableEdges::GridCell grid = gridCell(cell);
        const QTextCharFormat format = grid.text.format();
        for (int e = 0; e < 4; ++e) {
            const QVariant value = format.property(properties[e]);
            // The cell's own padding property is scaled by m_scale. When the property is absent,
            // the table's padding, already in device units, is used.
            const qint32 own = value.isNull() ? m_cellPadding : fixed::fromReal(value.toReal() * m_scale);
            // Border width on this edge from the edge resolver. When collapsed it is halved,
            // because the other half lies in the neighbouring cell.
            qreal border = m_edges->axisEdge(grid, TableEdges::Edge(e)).width;
            if (m_collapse)
                border /= 2;
            cell.paddings[e] = own + fixed::fromReal(border * m_scale);
        }
        cell.padded = m_formatGeneration;
    }
    return cell.paddings[edge];
}

qint32 TableBox::topPadding(const Cell &cell) const
{
    return padding(cell, TableEdges::Top);
}

qint32 TableBox::bottomPadding(const Cell &cell) const
{
    return padding(cell, TableEdges::Bottom);
}

qint32 TableBox::leftPadding(const Cell &cell) const
{
    return padding(cell, TableEdges::Left);
}

qint32 TableBox::rightPadding(const Cell &cell) const
{
    return padding(cell, TableEdges::Right);
}

// Finds only a cell whose own origin is at row and column. A position covered by a span gives null
// here; coveringCell handles that case.
TableBox::Cell *TableBox::cellAt(int row, int column) const
{
    if (row < 0 || row >= int(m_cells.size()))
        return nullptr;
    for (const auto &cell : m_cells[size_t(row)]) {
        if (cell->column == column)
            return cell.get();
    }
    return nullptr;
}

TableBox::Cell *TableBox::coveringCell(int row, int column) const
{
    // Without spans, every row holds one Cell per column in column order, so the indexes map
    // straight into the vectors.
    if (!m_spans)
        return row < int(m_cells.size()) && column < int(m_cells[size_t(row)].size())
                   ? m_cells[size_t(row)][size_t(column)].get()
                   : nullptr;
    const QTextTableCell text = table()->cellAt(row, column);
    return text.isValid() ? cellAt(text.row(), text.column()) : nullptr;
}

int TableBox::groupStart(int row) const
{
    // Walks up while the row above belongs to a group that reaches this row. For example, with
    // rows 0 to 3 grouped, groupStart(2) steps to 1 and then to 0.
    while (row > 0 && m_groupEnds[size_t(row - 1)] >= row)
        --row;
    return row;
}

int TableBox::groupEnd(int row) const
{
    return m_groupEnds[size_t(row)];
}

// A cell's first block is the box's first block, plus the blocks of all earlier rows taken from
// the tree's weights, plus the blocks of the cells before it in its row.
int TableBox::cellFirstBlock(int boxFirst, const Cell &cell) const
{
    int number = boxFirst + int(m_rows.at(cell.row).weightBefore);
    for (const auto &other : m_cells[size_t(cell.row)]) {
        if (other.get() == &cell)
            break;
        number += other->flow.blockCount();
    }
    return number;
}

// Takes an edit of local blocks first..oldLast, which are now first..newLast, only when the edit
// lies inside one cell and the grid, that cell's spans and its text range still match. Every false
// return comes before anything changes, so the box stays as it was.
bool TableBox::replaceBlocks(LayoutEngine &engine, int boxFirst, int first, int oldLast, int newLast)
{
    QTextTable *t = table();
    if (t->rows() != int(m_cells.size()) || t->columns() != columns())
        return false;
    // findWeight maps a local block number to the row that holds it, and both ends of the edit
    // must fall in the same row.
    const HeightTree::Place from = m_rows.findWeight(first);
    const HeightTree::Place to = m_rows.findWeight(oldLast);
    if (from.index != to.index || from.index >= m_rows.count())
        return false;
    Cell *target = nullptr;
    int cellStart = int(from.weightBefore);
    for (const auto &cell : m_cells[size_t(from.index)]) {
        const int count = cell->flow.blockCount();
        if (first >= cellStart && oldLast < cellStart + count) {
            target = cell.get();
            break;
        }
        cellStart += count;
    }
    if (!target)
        return false;
    const int change = newLast - oldLast;
    const QTextTableCell text = textCell(*target);
    const QTextDocument *doc = engine.document();
    // The cell's document range must start at its first block and end change blocks past its old
    // last block. For example, a 3-block cell starting at block 10 that gained 2 blocks must now
    // end at block 14.
    if (text.row() != target->row || text.column() != target->column || text.rowSpan() != target->rowSpan
        || text.columnSpan() != target->columnSpan
        || doc->findBlock(text.firstPosition()).blockNumber() != boxFirst + cellStart
        || doc->findBlock(text.lastPosition()).blockNumber()
               != boxFirst + cellStart + target->flow.blockCount() - 1 + change)
        return false;
    target->flow.replaceBlocks(engine, boxFirst + cellStart, first - cellStart, oldLast - cellStart,
                               newLast - cellStart);
    // Clears the cell's measure and layout stamps, and below those of every row in its group, so
    // that all of them are redone.
    target->measured[0] = target->measured[1] = 0;
    target->laidOut = 0;
    Item row = m_rows.item(from.index);
    row.weight += change;
    m_rows.setItem(from.index, row);
    for (int r = groupStart(from.index); r <= groupEnd(from.index); ++r)
        setRowState(r, 0);
    blockCount += change;
    // Only a cell in the measured rows can have affected the column widths; remeasureEdited checks
    // it before the next sizing.
    if (target->row < m_measuredRows)
        m_edited.push_back(target);
    return true;
}

void TableBox::setColumn(LayoutEngine &engine, qint32 available)
{
    readFormat(engine);
    // A new available width makes the columns stale; the same width leaves them as they were
    // placed.
    if (available != m_available) {
        m_available = available;
        m_widthsValid = false;
    }
}

// Finds a cell's narrowest and widest content widths by laying out each block with no width limit,
// and asks nested frames for their own widths. Mode 1 forces WrapAnywhere, unless a wrap override
// is already set, so that words may break to fit. The engine's floats are swapped out for the
// measure and put back at the end.
void TableBox::measureCell(LayoutEngine &engine, int cellFirst, Cell &cell, int mode)
{
    LayoutContext &context = engine.context();
    FloatSpace *floats = engine.swapFloats(nullptr);
    const bool override = mode == 1 && !context.wrapOverridden();
    if (override)
        context.setWrapOverride(QTextOption::WrapAnywhere);
    const QTextDocument *doc = engine.document();
    const HeightTree &items = cell.flow.items();
    qint32 minimum = 0;
    qint32 blockMaximum = 0;
    qint32 frameMaximum = fixed::max;
    qint32 frameMinimum = 0;
    int number = cellFirst;
    QTextBlock block = doc->findBlockByNumber(number);
    QTextBlockFormat previousFormat;
    bool previousBlock = false;
    for (int i = 0; i < items.count(); ++i) {
        const Item &item = items.item(i);
        if (item.box) {
            FrameBox *box = engine.box(item.box);
            box->measure(engine, number, mode);
            minimum = qMax(minimum, box->minimumWidth);
            frameMaximum = qMin(frameMaximum, box->maximumWidth);
            frameMinimum = qMax(frameMinimum, box->minimumWidth);
            previousBlock = false;
            // A nested frame's item covers item.weight blocks, so the block cursor jumps past all
            // of them.
            number += item.weight;
            block = doc->findBlockByNumber(number);
            continue;
        }
        const QTextBlockFormat format = block.blockFormat();
        // previousFormat is passed only when the item before was a block and not a frame.
        const BlockMetrics metrics = engine.blockLayouter().layout(block, format, 0, fixed::max,
                                                                   previousBlock ? &previousFormat : nullptr);
        // Hidden blocks are laid out but add nothing to the widths.
        if (block.isVisible()) {
            minimum = qMax(minimum, metrics.minimumWidth);
            blockMaximum = qMax(blockMaximum, metrics.maximumWidth);
        }
        previousFormat = format;
        previousBlock = true;
        ++number;
        block = block.next();
    }
    // With no nested frame, the widest visible block gives the maximum. With frames, it is the
    // larger of the smallest frame maximum and the widest block, and never below the widest frame
    // minimum. With neither frames nor visible text, it stays fixed::max, which limits treats as
    // unbounded.
    qint32 maximum =
        frameMaximum == fixed::max && blockMaximum > 0 ? blockMaximum : qMax(frameMaximum, blockMaximum);
    maximum = qMax(maximum, frameMinimum);
    cell.minimum[mode] = minimum;
    cell.maximum[mode] = maximum;
    cell.measured[mode] = engine.generation();
    // The paragraphs now hold lines of no width limit.
    cell.flow.invalidate(0, cell.flow.items().count());
    // laidOut is cleared so that layoutCell lays the cell out again at its column width.
    cell.laidOut = 0;
    if (override)
        context.clearWrapOverride();
    engine.swapFloats(floats);
}

// Measures every cell of rows 0 to rows - 1 in the given mode, skipping cells already measured in
// this generation. A new generation first counts all rows as unmeasured, and only mode 0 advances
// m_measuredRows.
void TableBox::measureRows(LayoutEngine &engine, int boxFirst, int rows, int mode)
{
    if (m_measuredGeneration != engine.generation()) {
        m_measuredGeneration = engine.generation();
        m_measuredRows = 0;
    }
    const quint32 generation = engine.generation();
    for (int r = 0; r < rows; ++r) {
        // The row's first block number comes from the tree and then advances cell by cell, as in
        // cellFirstBlock.
        int number = boxFirst + int(m_rows.at(r).weightBefore);
        for (const auto &cell : m_cells[size_t(r)]) {
            if (cell->measured[mode] != generation)
                measureCell(engine, number, *cell, mode);
            number += cell->flow.blockCount();
        }
    }
    if (mode == 0)
        m_measuredRows = qMax(m_measuredRows, rows);
}

// Turns measured cell widths into limits per column for the first rows. A column's minimum is its
// widest cell minimum plus left and right padding, and its maximum is its widest cell maximum plus
// padding, rounded up. Cells not measured in this mode and generation are left out, and a column
// with no bounded cell keeps fixed::max.
TableBox::Limits TableBox::limits(int mode, int rows, quint32 generation) const
{
    const int columnCount = columns();
    Limits l;
    l.minimum.assign(size_t(columnCount), fixed::one);
    l.maximum.assign(size_t(columnCount), fixed::max);
    for (int i = 0; i < columnCount; ++i) {
        for (int r = 0; r < rows; ++r) {
            const Cell *cell = coveringCell(r, i);
            // A spanning cell is counted once, at its first column.
            if (!cell || (cell->columnSpan > 1 && i != cell->column) || cell->measured[mode] != generation)
                continue;
            const int span = cell->columnSpan;
            const qint32 padding = leftPadding(*cell) + rightPadding(*cell);
            qint32 share = cell->minimum[mode] + padding;
            // A spanning cell's minimum is shared out from its first column on. Each column takes
            // an even share of what is left, or its own minimum if that is larger. For example,
            // 100 over two columns whose first already needs 70 leaves the first at 70 and gives
            // the second 30.
            for (int n = 0; n < span; ++n) {
                const size_t column = size_t(i) + size_t(n);
                const qint32 w = share / (span - n);
                l.minimum[column] = fixed::ceil(qMax(l.minimum[column], w));
                share -= l.minimum[column];
                if (share <= 0)
                    break;
            }
            // The span's bound starts from the maximum of its first column so far, so a wider cell
            // earlier in that column raises it.
            qint32 widest = l.maximum[size_t(i)];
            if (cell->maximum[mode] != fixed::max) {
                const qint32 own = cell->maximum[mode] + padding;
                widest = widest == fixed::max ? own : qMax(widest, own);
            }
            if (widest == fixed::max)
                continue;
            share = fixed::ceil(widest);
            // The bound is spread the same way, never below a column's minimum or below its
            // maximum so far.
            for (int n = 0; n < span; ++n) {
                const size_t column = size_t(i) + size_t(n);
                qint32 w = share / (span - n);
                if (l.maximum[column] != fixed::max)
                    w = qMax(l.maximum[column], w);
                l.maximum[column] = qMax(l.minimum[column], w);
                share -= l.maximum[column];
                if (share <= 0)
                    break;
            }
        }
    }
    return l;
}

// The table's own narrowest and widest widths, for a container that measures it: margins, padding,
// outer borders and spacing, plus each column's limit with its cell borders and spacing. Fixed
// column constraints raise the narrowest width, and unbounded columns add nothing to the widest.
void TableBox::measure(LayoutEngine &engine, int boxFirst, int mode)
{
    readFormat(engine);
    measureRows(engine, boxFirst, rows(), mode);
    const Limits l = limits(mode, rows(), engine.generation());
    const LayoutContext &context = engine.context();
    const QList<QTextLength> constraints = table()->format().columnWidthConstraints();
    const qint32 first = m_leftMargin + m_padding + m_outerLeft + m_spacing + m_border;
    const qint32 right = m_rightMargin + m_padding + m_outerRight;
    qint32 minimum = first;
    qint32 maximum = first;
    for (int i = 0; i < columns(); ++i) {
        qint32 narrowest = l.minimum[size_t(i)];
        const QTextLength length = constraints.value(i);
        if (length.type() == QTextLength::FixedLength)
            narrowest = qMax(context.toDeviceFixed(fixed::fromReal(length.rawValue())), narrowest);
        minimum += narrowest + 2 * m_borderCell + m_spacing;
        if (l.maximum[size_t(i)] != fixed::max)
            maximum += l.maximum[size_t(i)] + 2 * m_borderCell + m_spacing;
    }
    minimumWidth = minimum + right - m_border;
    maximumWidth = maximum + right - m_border;
}

// Places the columns within frameWidth. FixedLength columns take their length, or their minimum if
// wider. Percentage columns take their share of the space. VariableLength columns start at their
// minimum and grow toward their maximum with whatever is left. The widths are then rounded, and
// the column positions, content width and any fixed height follow from them.
void TableBox::place(const Limits &limits, LayoutEngine &engine)
{
    const LayoutContext &context = engine.context();
    const QTextTableFormat format = table()->format();
    const int columnCount = columns();
    QList<QTextLength> constraints = format.columnWidthConstraints();
    constraints.resize(columnCount);

    const qint32 available = frameWidth(context) - 2 * (m_border + m_padding) - m_leftMargin - m_rightMargin;
    const qint32 leftMargin = m_leftMargin + m_padding + m_outerLeft;

    // The space for column contents: the frame less each column's two cell borders, the spacing
    // between and outside the columns, and, for collapsed borders, the outer halves.
    qint32 remaining =
        available - columnCount * 2 * m_borderCell - (columnCount - 1) * m_spacing - 2 * m_spacing;
    if (m_collapse)
        remaining -= m_outerLeft + m_outerRight;
    const qint32 initialTotal = remaining;
    std::vector<qint32> widths(size_t(columnCount), 0);
    std::vector<qint32> minimum = limits.minimum;
    qint32 totalPercentage = 0;
    int variableColumns = 0;
    qint32 totalMinimum = 0;
    for (int i = 0; i < columnCount; ++i) {
        const QTextLength &length = constraints.at(i);
        const size_t c = size_t(i);
        if (length.type() == QTextLength::FixedLength) {
            minimum[c] = widths[c] =
                qMax(context.toDeviceFixed(fixed::fromReal(length.rawValue())), minimum[c]);
            remaining -= widths[c];
        } else if (length.type() == QTextLength::PercentageLength) {
            totalPercentage += fixed::fromReal(length.rawValue());
        } else {
            ++variableColumns;
            widths[c] = minimum[c];
            remaining -= minimum[c];
        }
        totalMinimum += minimum[c];
    }
    {
        // Percentage columns divide their combined percentage of the whole content space in
        // proportion. For example, 600 of space with columns at 25 and 50 gives 450 to share, so
        // 150 and 300.
        const qint32 percentaged = fixed::times(initialTotal, totalPercentage) / 100;
        qint32 remainingMinimum = totalMinimum;
        for (int i = 0; i < columnCount; ++i) {
            const size_t c = size_t(i);
            // remainingMinimum becomes the sum of the minimums of the columns after this one, so a
            // percentage column leaves room for them.
            remainingMinimum -= minimum[c];
            if (constraints.at(i).type() != QTextLength::PercentageLength)
                continue;
            const qint32 allotted = fixed::fromReal(constraints.at(i).rawValue());
            const qint32 share = fixed::divided(fixed::times(percentaged, allotted), totalPercentage);
            // What is left may be less than the minimum: the minimum wins
            // (qBound would assert there).
            widths[c] = share >= minimum[c] ? qMax(minimum[c], qMin(share, remaining - remainingMinimum))
                                            : minimum[c];
            remaining -= widths[c];
        }
    }
    // Bounded variable columns grow in rounds. In each round a column takes an even share of what
    // is left among itself and the columns after it, but never more than brings it to its maximum.
    // The rounds stop once one of them adds nothing.
    if (variableColumns > 0 && remaining > 0) {
        std::vector<size_t> bounded;
        for (int i = 0; i < columnCount; ++i) {
            if (constraints.at(i).type() == QTextLength::VariableLength
                && limits.maximum[size_t(i)] != fixed::max)
                bounded.push_back(size_t(i));
        }
        qint32 last = remaining;
        while (remaining > 0) {
            for (size_t k = 0; k < bounded.size(); ++k) {
                const size_t c = bounded[k];
                const qint32 w = qMin(limits.maximum[c] - widths[c], remaining / int(bounded.size() - k));
                widths[c] += w;
                remaining -= w;
            }
            if (remaining == last)
                break;
            last = remaining;
        }
        // Any rest goes evenly to all variable columns, bounded or not, unless the table's own
        // width is VariableLength, in which case the columns keep their widths.
        if (remaining > 0 && format.width().type() != QTextLength::VariableLength) {
            const qint32 each = remaining / variableColumns;
            for (int i = 0; i < columnCount; ++i) {
                if (constraints.at(i).type() == QTextLength::VariableLength)
                    widths[size_t(i)] += each;
            }
        }
    }
    // Whole pixels, so that borders fall on pixels; each column's rounding
    // error goes to the next.
    qint32 error = 0;
    // For example, three columns of 10.4 pixels become 10, 11 and 10. The first rounds down by
    // 0.4, which the second takes on as 10.8, and so on, so 31 of the 31.2 pixels remain.
    for (qint32 &w : widths) {
        const qint32 original = w;
        w = fixed::round(w - error);
        error = w - original;
    }
    m_columnPositions.assign(size_t(columnCount), 0);
    // Each column's left edge follows the previous column's left edge, its width, its two cell
    // borders and the spacing.
    m_columnPositions[0] = leftMargin + m_spacing + m_border;
    for (size_t i = 1; i < size_t(columnCount); ++i)
        m_columnPositions[i] = m_columnPositions[i - 1] + widths[i - 1] + 2 * m_borderCell + m_spacing;
    m_widths = std::move(widths);
    m_minimumWidths = std::move(minimum);
    m_contentsWidth =
        m_columnPositions.back() + m_widths.back() + m_padding + m_border + m_spacing - leftMargin;
    m_fixedHeight = -1;
    // A fixed height applies only to a table outside a cell. It is kept as the height inside the
    // borders, padding and vertical margins, and -1 means there is none.
    if (!m_inCell && format.height().type() == QTextLength::FixedLength) {
        const qint32 height = fixed::fromReal(format.height().value(-1));
        m_fixedHeight = height - 2 * (m_border + m_padding) - m_topMargin - m_bottomMargin;
    }
}

qint32 TableBox::frameWidth(const LayoutContext &context) const
{
    // A table in a cell fills the cell: the document's own layout hands it
    // the cell's width and height and reads neither from its format.
    if (m_inCell)
        return m_available;
    const QTextLength width = table()->format().width();
    // A percentage width is taken of the available width, a fixed one is converted to device
    // units, and a variable one comes out as the available width itself.
    const qint32 frame = fixed::fromReal(width.value(fixed::toReal(m_available)));
    return width.type() == QTextLength::FixedLength ? context.toDeviceFixed(frame) : frame;
}

// Places the columns and reports whether any width or position moved, by comparing with copies
// taken before.
bool TableBox::distribute(LayoutEngine &engine, int boxFirst)
{
    const std::vector<qint32> widths = m_widths;
    const std::vector<qint32> positions = m_columnPositions;
    const qint32 available =
        frameWidth(engine.context()) - 2 * (m_border + m_padding) - m_leftMargin - m_rightMargin;
    place(limits(0, m_measuredRows, engine.generation()), engine);
    // A table too wide for its column breaks words anywhere to fit.
    if (engine.context().textOption().wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere
        && m_contentsWidth > available) {
        // Mode 1 re-measures with breaking anywhere, which gives smaller minimums, and the columns
        // are placed again from those.
        measureRows(engine, boxFirst, m_measuredRows, 1);
        place(limits(1, m_measuredRows, engine.generation()), engine);
    }
    m_widthsValid = true;
    return widths != m_widths || positions != m_columnPositions;
}

void TableBox::invalidateRows()
{
    for (int r = 0; r < m_rows.count(); ++r)
        setRowState(r, 0);
    m_freshRows = 0;
}

// m_freshRows counts the rows stamped with m_freshGeneration. Each change of a row's state keeps
// that count right, taking the row out of it or adding it as needed.
void TableBox::setRowState(int row, quint32 state)
{
    Item item = m_rows.item(row);
    if (item.state == state)
        return;
    if (item.state == m_freshGeneration && m_freshRows > 0)
        --m_freshRows;
    if (state != 0 && state == m_freshGeneration)
        ++m_freshRows;
    item.state = state;
    m_rows.setItem(row, item);
}

int TableBox::freshRows(const LayoutEngine &engine) const
{
    // A new generation makes every stamp old, so the count restarts from zero. layoutGroup calls
    // this before stamping a row, so the count it adds to is the current one.
    if (m_freshGeneration != engine.generation()) {
        m_freshGeneration = engine.generation();
        m_freshRows = 0;
    }
    return m_freshRows;
}

bool TableBox::rowFresh(const LayoutEngine &engine, int row) const
{
    return m_rows.item(row).state == engine.generation();
}

qint64 TableBox::rowTop(int row) const
{
    return m_rowTop + m_rows.at(row).heightBefore;
}

qint32 TableBox::rowHeight(int row) const
{
    // A row's item height includes its gaps, two cell borders and one spacing, which the row's own
    // height leaves out.
    return m_rows.item(row).height - 2 * m_borderCell - m_spacing;
}

int TableBox::rowAt(qint64 y) const
{
    // A y past the last row clamps to the last row.
    return qMin(m_rows.findHeight(y - m_rowTop).index, m_rows.count() - 1);
}

QRectF TableBox::cellRect(const Cell &cell) const
{
    // A spanning cell reaches from its first column's left edge to its last column's right edge,
    // and from its first row's top to its last row's bottom.
    const size_t last = size_t(cell.column + cell.columnSpan - 1);
    const qint64 top = rowTop(cell.row);
    const int lastRow = cell.row + cell.rowSpan - 1;
    return QRectF(
        fixed::toReal(m_columnPositions[size_t(cell.column)]), fixed::toReal(top),
        fixed::toReal(m_columnPositions[last] + m_widths[last] - m_columnPositions[size_t(cell.column)]),
        fixed::toReal(rowTop(lastRow) + rowHeight(lastRow) - top));
}

QRectF TableBox::groupRect(int row) const
{
    if (row < 0 || row >= rows())
        return {};
    const int first = groupStart(row);
    const int last = groupEnd(row);
    // A pixel beyond the borders and spacing on either side: collapsed
    // borders straddle the rows' edges.
    const qint32 reach = m_borderCell + m_spacing + fixed::fromReal(1);
    // The first group extends to the top of the box and the last to its bottom; other groups are
    // clamped inside the box.
    const qint64 top = first == 0 ? 0 : qMax<qint64>(0, rowTop(first) - reach);
    const qint64 bottom = last + 1 == rows() ? height : qMin<qint64>(height, rowTop(last + 1) + reach);
    return QRectF(0, fixed::toReal(top), fixed::toReal(width), fixed::toReal(bottom - top));
}

QPointF TableBox::cellContentOrigin(const Cell &cell) const
{
    // Contents start inside the cell's left and top padding, lowered by the vertical alignment
    // offset that layoutGroup sets.
    return QPointF(fixed::toReal(m_columnPositions[size_t(cell.column)] + leftPadding(cell)),
                   fixed::toReal(rowTop(cell.row) + topPadding(cell) + cell.offset));
}

TableBox::Cell *TableBox::enterCell(int position, qint64 &x, qint64 &y) const
{
    // Moves x and y into the content coordinates of the cell holding position. With no such cell
    // they stay as they were and null is returned.
    const QTextTableCell text = table()->cellAt(position);
    Cell *cell = text.isValid() ? cellAt(text.row(), text.column()) : nullptr;
    if (cell) {
        const QPointF origin = cellContentOrigin(*cell);
        x += fixed::fromReal(origin.x());
        y += fixed::fromReal(origin.y());
    }
    return cell;
}

void TableBox::layoutCell(LayoutEngine &engine, int cellFirst, Cell &cell, qint32 width)
{
    // A new width drops all the cell's lines, while a new generation alone keeps them for
    // flow.ensure.
    if (cell.laidOutWidth != width || cell.laidOut != engine.generation()) {
        if (cell.laidOutWidth != width)
            cell.flow.invalidate(0, cell.flow.items().count());
        cell.flow.left = 0;
        cell.flow.right = width;
        cell.flow.top = 0;
        cell.laidOutWidth = width;
    }
    // Lays out the whole cell, down to a bottom far past any content.
    cell.flow.ensure(engine, cellFirst, 0, std::numeric_limits<qint64>::max() / 2);
    cell.laidOut = engine.generation();
}

// Lays out every row of the group holding row and sets each row's height from its tallest cell
// that spans no rows. A cell spanning rows is laid out in its first row. Its height is held for
// its first column and shrinks by each row's height plus gaps; whatever is left at its last row
// raises that row. For example, a 100-high cell over two rows with gaps of 4: row 0 at 30 leaves
// 66, so row 1 is at least 66.
void TableBox::layoutGroup(LayoutEngine &engine, int boxFirst, int row)
{
    const int first = groupStart(row);
    const int last = groupEnd(row);
    const int columnCount = columns();
    std::vector<qint32> spread(size_t(columnCount), 0);
    const qint32 gaps = 2 * m_borderCell + m_spacing;
    for (int r = first; r <= last; ++r) {
        qint32 height = 0;
        int number = boxFirst + int(m_rows.at(r).weightBefore);
        for (int c = 0; c < columnCount; ++c) {
            Cell *cell = coveringCell(r, c);
            if (!cell || (cell->columnSpan > 1 && cell->column != c))
                continue;
            if (cell->rowSpan > 1) {
                if (cell->row != r) {
                    if (cell->row + cell->rowSpan - 1 == r)
                        height = qMax(height, fixed::round(spread[size_t(c)]));
                    continue;
                }
            }
            const qint32 top = topPadding(*cell);
            const qint32 bottom = bottomPadding(*cell);
            const size_t end = size_t(c + cell->columnSpan - 1);
            const qint32 width = m_columnPositions[end] + m_widths[end] - m_columnPositions[size_t(c)]
                                 - leftPadding(*cell) - rightPadding(*cell);
            layoutCell(engine, number, *cell, width);
            number += cell->flow.blockCount();
            cell->contentHeight = qint32(cell->flow.bottom());
            // Rounded to whole pixels, like the column widths.
            const qint32 cellHeight = fixed::round(cell->contentHeight + bottom + top);
            if (cell->rowSpan > 1)
                spread[size_t(c)] = cellHeight;
            else
                height = qMax(height, cellHeight);
        }
        if (first != last) {
            for (qint32 &s : spread)
                s = qMax(s - (height + gaps), 0);
        }
        Item item = m_rows.item(r);
        item.height = height + gaps;
        m_rows.setItem(r, item);
        freshRows(engine);
        setRowState(r, engine.generation());
    }
    // Once all the group's heights are known, each cell gets the offset that aligns its content
    // vertically within the rows it spans: half the spare space for middle alignment, all of it
    // for bottom.
    for (int r = first; r <= last; ++r) {
        for (const auto &cell : m_cells[size_t(r)]) {
            const int end = r + cell->rowSpan - 1;
            const qint64 available = rowTop(end) + rowHeight(end) - rowTop(r);
            const qint32 height = cell->contentHeight + topPadding(*cell) + bottomPadding(*cell);
            switch (textCell(*cell).format().verticalAlignment()) {
            case QTextCharFormat::AlignMiddle: cell->offset = qint32((available - height) / 2); break;
            case QTextCharFormat::AlignBottom: cell->offset = qint32(available - height); break;
            default: cell->offset = 0; break;
            }
        }
    }
}

// The height comes from a fixed height when one is set, and otherwise from the bottom of the last
// row. The width comes from the columns' content width plus margins, outer borders and padding. An
// empty table keeps its old size.
void TableBox::updateSize()
{
    const int last = m_rows.count() - 1;
    if (last < 0)
        return;
    if (m_fixedHeight != -1)
        height =
            m_topMargin + m_outerTop + m_padding + m_fixedHeight + m_bottomMargin + m_outerBottom + m_padding;
    else
        height = qint32(rowTop(last) + rowHeight(last)) + m_padding + m_border + m_spacing + m_bottomMargin
                 + m_outerBottom + m_padding;
    width =
        m_leftMargin + m_outerLeft + m_padding + m_contentsWidth + m_rightMargin + m_outerRight + m_padding;
}

// Makes the rows between top and bottom ready to draw: it measures enough rows to size the
// columns, sizes them, and lays out any stale group in the range.
void TableBox::ensure(LayoutEngine &engine, int boxFirst, qint64 top, qint64 bottom)
{
    readFormat(engine);
    const int lastRow = rowAt(bottom);
    // At least firstMeasured rows are measured, and rows down to the one at bottom when it lies
    // within measuredAhead of those. For example, with 1000 rows and 64 measured, a bottom at row
    // 200 measures 201 rows, while a bottom at row 900 keeps 64.
    int wanted = qMin(rows(), qMax(m_measuredRows, firstMeasured));
    if (lastRow < wanted + measuredAhead)
        wanted = qMin(rows(), qMax(wanted, lastRow + 1));
    if (wanted > m_measuredRows || m_measuredGeneration != engine.generation()) {
        measureRows(engine, boxFirst, wanted, 0);
        m_widthsValid = false;
    }
    sizeColumns(engine, boxFirst);
    // Only stale rows are laid out. layoutGroup handles the whole group, so the later rows of a
    // group are already fresh when the loop reaches them.
    for (int r = rowAt(top); r < rows() && rowTop(r) <= bottom; ++r) {
        if (!rowFresh(engine, r))
            layoutGroup(engine, boxFirst, r);
    }
    updateSize();
}

// One bounded slice of background layout. It returns false once the time elapsed on deadline
// reaches budget, leaving the rest for the next call, and returns true when every row is measured
// and laid out.
bool TableBox::layoutStep(LayoutEngine &engine, int boxFirst, const QElapsedTimer &deadline, qint64 budget)
{
    readFormat(engine);
    while (m_measuredRows < rows() || m_measuredGeneration != engine.generation()) {
        if (deadline.elapsed() >= budget)
            return false;
        // Sixteen rows are measured between checks of the clock.
        measureRows(engine, boxFirst, qMin(rows(), m_measuredRows + 16), 0);
        m_widthsValid = false;
    }
    sizeColumns(engine, boxFirst);
    for (int r = 0; r < rows(); ++r) {
        if (rowFresh(engine, r))
            continue;
        if (deadline.elapsed() >= budget) {
            // The size is updated before returning, so it covers the rows laid out so far.
            updateSize();
            return false;
        }
        layoutGroup(engine, boxFirst, r);
    }
    updateSize();
    return true;
}

bool TableBox::complete(const LayoutEngine &engine) const
{
    // Complete means layoutStep has nothing left to do: all rows measured and laid out in this
    // generation, the format read, the widths valid and no edited cell waiting.
    return m_measuredRows >= rows() && m_widthsValid && m_measuredGeneration == engine.generation()
           && m_formatGeneration == engine.generation() && m_edited.empty() && freshRows(engine) == rows();
}

// Finds where local block number local of the box sits. The row holding it is made ready and laid
// out, then the cell holding it answers within its own flow, offset by the cell's content origin.
// A block past the last row gives an empty place.
BlockPlace TableBox::placeBlock(LayoutEngine &engine, int boxFirst, int local)
{
    const HeightTree::Place place = m_rows.findWeight(local);
    if (place.index >= m_rows.count())
        return {};
    const qint64 top = rowTop(place.index);
    ensure(engine, boxFirst, top, top);
    if (!rowFresh(engine, place.index)) {
        layoutGroup(engine, boxFirst, place.index);
        updateSize();
    }
    // The cells of the row hold consecutive blocks, so the first cell whose range reaches local is
    // the one that holds it.
    int cellStart = int(place.weightBefore);
    for (const auto &cell : m_cells[size_t(place.index)]) {
        const int count = cell->flow.blockCount();
        if (local < cellStart + count) {
            const BlockPlace inner = cell->flow.placeBlock(engine, boxFirst + cellStart, local - cellStart);
            const QPointF origin = cellContentOrigin(*cell);
            return {fixed::fromReal(origin.x()) + inner.x, fixed::fromReal(origin.y()) + inner.y,
                    inner.valid};
        }
        cellStart += count;
    }
    return {};
}
