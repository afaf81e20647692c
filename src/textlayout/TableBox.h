#pragma once

#include "textlayout/Flow.h"
#include "textlayout/FrameBox.h"
#include "textlayout/HeightTree.h"
#include "textlayout/TableEdges.h"

#include <QTextTable>

#include <memory>
#include <optional>
#include <vector>

class LayoutContext;

// A table in a flow, laid out as the document's own layout lays it out:
// column widths from the cells' narrowest and widest content and the
// columns' width constraints, rows as high as their highest cell, merged
// cells, borders collapsed or not, cell padding and spacing. Its rows are
// the items of a height tree, laid out one row (or one group of rows joined
// by merged cells) at a time like the paragraphs of a flow, so that a long
// table is shown and edited without laying out all of it. The cells'
// widths come from measuring each cell once; a long table is measured in
// the background, its columns sized from what is measured so far.
class TableBox : public FrameBox
{
public:
    struct Cell
    {
        explicit Cell(QTextTable *table)
            : flow(table)
        {
        }
        int row = 0;
        int column = 0;
        int rowSpan = 1;
        int columnSpan = 1;
        Flow flow;
        // The narrowest and widest the content can be, measured at no
        // width limit, with the document's wrap mode [0] and when the
        // table breaks words anywhere to fit [1]; valid in the generation
        // kept.
        qint32 minimum[2] = {0, 0};
        qint32 maximum[2] = {0, 0};
        quint32 measured[2] = {0, 0};
        // The content's height when last laid out, and how far it is moved
        // down in its rows to be aligned.
        qint32 contentHeight = 0;
        qint32 offset = 0;
        // The width its content was laid out at, and when.
        qint32 laidOutWidth = -1;
        quint32 laidOut = 0;
        // Top, right, bottom and left padding, borders included, for the
        // table's settings of the generation kept.
        mutable qint32 paddings[4] = {0, 0, 0, 0};
        mutable quint32 padded = 0;
    };

    explicit TableBox(QTextTable *table);
    ~TableBox() override;

    QTextTable *table() const;

    void build(LayoutEngine &engine, int first) override;
    bool replaceBlocks(LayoutEngine &engine, int boxFirst, int first, int oldLast, int newLast) override;
    void setColumn(LayoutEngine &engine, qint32 available) override;
    void ensure(LayoutEngine &engine, int boxFirst, qint64 top, qint64 bottom) override;
    bool layoutStep(LayoutEngine &engine, int boxFirst, const QElapsedTimer &deadline,
                    qint64 budget) override;
    bool complete(const LayoutEngine &engine) const override;
    BlockPlace placeBlock(LayoutEngine &engine, int boxFirst, int local) override;
    void release(LayoutEngine &engine) override;

    // The narrowest and widest this table can be when it stands in a cell
    // measured in `mode`; sets minimumWidth and maximumWidth.
    void measure(LayoutEngine &engine, int boxFirst, int mode) override;

    int rows() const { return m_rows.count(); }
    int columns() const { return int(m_widths.size()); }
    // Where row `row`'s cells start, and their height, in the table's
    // coordinates.
    qint64 rowTop(int row) const;
    qint32 rowHeight(int row) const;
    // The row whose slot holds `y`.
    int rowAt(qint64 y) const;
    const std::vector<qint32> &columnPositions() const { return m_columnPositions; }
    const std::vector<qint32> &widths() const { return m_widths; }
    // The cell that starts at `row` and `column`; null where a merged cell
    // covers it.
    Cell *cellAt(int row, int column) const;
    // The cell that covers `row` and `column`.
    Cell *coveringCell(int row, int column) const;
    // A cell's rectangle, borders and padding included.
    QRectF cellRect(const Cell &cell) const;
    // The rows that merged cells join to `row`, across the table, the
    // borders and spacing around them included.
    QRectF groupRect(int row) const;
    // Whether the columns were sized anew since last asked, which moves
    // every row.
    bool takeResized();
    // Where a cell's content starts, in the table's coordinates.
    QPointF cellContentOrigin(const Cell &cell) const;
    // The cell that holds document position `position`, null if none;
    // moves `x` and `y` (64ths of a pixel) from the table's origin to where
    // the cell's content starts.
    Cell *enterCell(int position, qint64 &x, qint64 &y) const;
    // The number of the cell's first paragraph.
    int cellFirstBlock(int boxFirst, const Cell &cell) const;
    qint32 topPadding(const Cell &cell) const;
    qint32 bottomPadding(const Cell &cell) const;
    qint32 leftPadding(const Cell &cell) const;
    qint32 rightPadding(const Cell &cell) const;
    const TableEdges &edges() const { return *m_edges; }
    QTextTableCell textCell(const Cell &cell) const;
    TableEdges::GridCell gridCell(const Cell &cell) const;

    bool collapse() const { return m_collapse; }
    qint32 cellSpacing() const { return m_spacing; }

private:
    struct Limits
    {
        std::vector<qint32> minimum;
        std::vector<qint32> maximum;
    };

    void readFormat(LayoutEngine &engine);
    qint32 padding(const Cell &cell, TableEdges::Edge edge) const;
    // Measures the cells not measured yet in rows [0, rows), then the
    // columns' limits from what is measured.
    void measureRows(LayoutEngine &engine, int boxFirst, int rows, int mode);
    void measureCell(LayoutEngine &engine, int cellFirst, Cell &cell, int mode);
    Limits limits(int mode, int rows, quint32 generation) const;
    // Sizes the columns again from the measured rows where edits or a new
    // width call for it.
    void sizeColumns(LayoutEngine &engine, int boxFirst);
    // Measures the cells edited since the columns were sized, and sizes
    // them again where that matters.
    void remeasureEdited(LayoutEngine &engine, int boxFirst);
    // Column widths for the available width; true when they changed.
    bool distribute(LayoutEngine &engine, int boxFirst);
    // The width the table's frame takes in a column of m_available.
    qint32 frameWidth(const LayoutContext &context) const;
    void place(const Limits &limits, LayoutEngine &engine);
    void layoutGroup(LayoutEngine &engine, int boxFirst, int row);
    void layoutCell(LayoutEngine &engine, int cellFirst, Cell &cell, qint32 width);
    void updateSize();
    bool rowFresh(const LayoutEngine &engine, int row) const;
    void invalidateRows();
    void setRowState(int row, quint32 state);
    // Counts the rows laid out in this generation.
    int freshRows(const LayoutEngine &engine) const;
    int groupStart(int row) const;
    int groupEnd(int row) const;
    void buildCells(LayoutEngine &engine, int first);

    HeightTree m_rows;
    // By row, the cells that start in it, in column order.
    std::vector<std::vector<std::unique_ptr<Cell>>> m_cells;
    // By row, the last row of the group of rows that merged cells join.
    std::vector<int> m_groupEnds;
    bool m_spans = false;
    // Cells edited since they were measured.
    std::vector<Cell *> m_edited;
    std::optional<TableEdges> m_edges;

    bool m_collapse = false;
    // Whether the table stands in another table's cell.
    bool m_inCell = false;
    qint32 m_borderCell = 0;
    qint32 m_spacing = 0;
    qint32 m_cellPadding = 0;
    qreal m_scale = 1;
    qint32 m_outerTop = 0;
    qint32 m_outerBottom = 0;
    qint32 m_outerLeft = 0;
    qint32 m_outerRight = 0;
    quint32 m_formatGeneration = 0;

    qint32 m_available = -1;
    qint32 m_contentsWidth = 0;
    qint32 m_fixedHeight = -1;
    std::vector<qint32> m_widths;
    std::vector<qint32> m_columnPositions;
    std::vector<qint32> m_minimumWidths;
    qint32 m_rowTop = 0;
    // Rows measured so far, in the generation kept.
    int m_measuredRows = 0;
    quint32 m_measuredGeneration = 0;
    bool m_widthsValid = false;
    bool m_resized = false;
    mutable int m_freshRows = 0;
    mutable quint32 m_freshGeneration = 0;
};
