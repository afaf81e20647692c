/*
 * Picks the border drawn on each edge of a table's cells. cellEdge reads what one cell asks for;
 * axisEdge, with collapsing borders, compares it with the neighbour beyond the edge, found through
 * the lookup given at construction, and with a third cell when the two are misaligned, keeping the
 * greatest by EdgeData's ordering. Row and column counts are read once, for bounds checks.
 */
#include "textlayout/TableEdges.h"

#include <QTextTable>

namespace {

// Left leaves the switch for the return below, so each enumerator is named and every path still
// returns.
QTextFormat::Property widthProperty(TableEdges::Edge edge)
{
    switch (edge) {
    case TableEdges::Top: return QTextFormat::TableCellTopBorder;
    case TableEdges::Right: return QTextFormat::TableCellRightBorder;
    case TableEdges::Bottom: return QTextFormat::TableCellBottomBorder;
    case TableEdges::Left: break;
    }
    return QTextFormat::TableCellLeftBorder;
}

QTextFormat::Property styleProperty(TableEdges::Edge edge)
{
    switch (edge) {
    case TableEdges::Top: return QTextFormat::TableCellTopBorderStyle;
    case TableEdges::Right: return QTextFormat::TableCellRightBorderStyle;
    case TableEdges::Bottom: return QTextFormat::TableCellBottomBorderStyle;
    case TableEdges::Left: break;
    }
    return QTextFormat::TableCellLeftBorderStyle;
}

} // namespace

// With std::max keeping its first argument on ties, equal width and kind go to the upper or left
// cell: a Top loses to the Bottom above it, and a Left loses to the Right beside it.
bool TableEdges::EdgeData::operator<(const EdgeData &other) const
{
    if (width != other.width)
        return width < other.width;
    if (kind != other.kind)
        return kind < other.kind;
    if (edge == Top && other.edge == Bottom)
        return true;
    if (edge == Bottom && other.edge == Top)
        return false;
    return edge == Left && other.edge == Right;
}

// An invalid cell yields the default, whose row of -1 makes isValid false.
TableEdges::GridCell TableEdges::GridCell::of(const QTextTableCell &text)
{
    if (!text.isValid())
        return {};
    return {text, text.row(), text.column(), text.rowSpan(), text.columnSpan()};
}

TableEdges::TableEdges(QTextTable *table, bool collapse, CellLookup lookup)
    : m_lookup(std::move(lookup))
    , m_collapse(collapse)
{
    const QTextTableFormat format = table->format();
    m_tableBorder = format.border();
    m_drawGrid = collapse && m_tableBorder >= 1;
    m_rows = table->rows();
    m_columns = table->columns();
}

TableEdges::Edge TableEdges::opposite(Edge edge)
{
    switch (edge) {
    case Top: return Bottom;
    case Right: return Left;
    case Bottom: return Top;
    case Left: break;
    }
    return Right;
}

// Grid lines: a top is at row, a bottom at row plus rowSpan. A cell at row 2 shares its Top with
// the Bottom of a cell at row 0 spanning 2, as 0 + 2 = 2.
bool TableEdges::sharesAxis(const GridCell &cell, Edge edge, const GridCell &other, Edge otherEdge)
{
    switch (edge) {
    case Top: return cell.row == other.row + (otherEdge == Bottom ? other.rowSpan : 0);
    case Bottom: return cell.row + cell.rowSpan == other.row + (otherEdge == Top ? 0 : other.rowSpan);
    case Left: return cell.column == other.column + (otherEdge == Right ? other.columnSpan : 0);
    case Right: break;
    }
    return cell.column + cell.columnSpan == other.column + (otherEdge == Left ? 0 : other.columnSpan);
}

// Right and Bottom step past the span, and Top and Left step one back, from the first row or
// column. The lookup may return a merged cell starting elsewhere.
TableEdges::GridCell TableEdges::adjacentCell(const GridCell &cell, Edge edge) const
{
    int row = cell.row;
    int column = cell.column;
    switch (edge) {
    case Top: --row; break;
    case Right: column += cell.columnSpan; break;
    case Bottom: row += cell.rowSpan; break;
    case Left: --column; break;
    }
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns)
        return {};
    return m_lookup(row, column);
}

TableEdges::EdgeData TableEdges::cellEdge(const GridCell &cell, Edge edge) const
{
    if (!cell.isValid())
        return {};
    const QTextTableCellFormat format = cell.text.format().toTableCellFormat();
    if (format.hasProperty(styleProperty(edge))) {
        // A style of its own, 3 pixels wide unless it says otherwise.
        const qreal width =
            format.hasProperty(widthProperty(edge)) ? format.doubleProperty(widthProperty(edge)) : 3;
        return {width, cell, edge, Explicit};
    }
    if (!m_drawGrid)
        return {0, cell, edge, None};
    const bool outermost = (edge == Left && cell.column == 0) || (edge == Top && cell.row == 0)
                           || (edge == Right && cell.column + cell.columnSpan >= m_columns)
                           || (edge == Bottom && cell.row + cell.rowSpan >= m_rows);
    // A border of 2 gives outer edges width 2 and inner ones 1.
    if (outermost && m_tableBorder > 1)
        return {m_tableBorder, cell, edge, TableBorder};
    return {1, cell, edge, Grid};
}

TableEdges::EdgeData TableEdges::axisEdge(const GridCell &cell, Edge edge) const
{
    EdgeData result = cellEdge(cell, edge);
    if (!m_collapse)
        return result;
    // Outside the table the neighbour's edge is Invalid with width 0, so the cell's own edge
    // stays.
    const GridCell neighbour = adjacentCell(cell, edge);
    result = std::max(result, cellEdge(neighbour, opposite(edge)));
    if (!neighbour.isValid())
        return result;
    // Where the neighbour is not aligned with the cell, the cell next to
    // the neighbour shares part of the edge too.
    const bool third =
        isVertical(edge) ? !sharesAxis(cell, Top, neighbour, Top) : !sharesAxis(cell, Left, neighbour, Left);
    if (third)
        result = std::max(result, cellEdge(adjacentCell(neighbour, opposite(edge)), edge));
    return result;
}
