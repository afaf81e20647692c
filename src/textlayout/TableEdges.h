#pragma once

#include <QTextTableCell>

#include <functional>

class QTextTable;

// Which border each edge of a table's cells gets, as the document's own
// layout decides it: a border set in the cell's format, else the grid of
// a table whose borders collapse, else none. Where borders collapse, two
// cells share each edge and the wider border wins.
class TableEdges
{
public:
    // In the order of the style sheet engine's edges.
    enum Edge { Top, Right, Bottom, Left };

    // A cell and the place it takes in the table's grid, known without
    // asking the table (which searches its cells for each question).
    struct GridCell
    {
        QTextTableCell text;
        int row = -1;
        int column = -1;
        int rowSpan = 1;
        int columnSpan = 1;

        bool isValid() const { return row >= 0; }
        // Asks the table where `text` stands.
        static GridCell of(const QTextTableCell &text);
    };
    // The cell that covers a row and column inside the table.
    using CellLookup = std::function<GridCell(int row, int column)>;
    // Weaker kinds first: a wider border wins, then the stronger kind.
    enum Kind { Invalid, None, Grid, TableBorder, Explicit };

    struct EdgeData
    {
        qreal width = 0;
        GridCell cell;
        Edge edge = Top;
        Kind kind = Invalid;

        bool operator<(const EdgeData &other) const;
    };

    TableEdges(QTextTable *table, bool collapse, CellLookup lookup);

    bool collapse() const { return m_collapse; }
    bool drawGrid() const { return m_drawGrid; }
    // The border `cell` asks for at `edge`.
    EdgeData cellEdge(const GridCell &cell, Edge edge) const;
    // The border drawn at `edge` of `cell`: with collapsing borders the
    // wider of it and its neighbours'.
    EdgeData axisEdge(const GridCell &cell, Edge edge) const;
    // The cell beyond `edge` of `cell`; invalid outside the table.
    GridCell adjacentCell(const GridCell &cell, Edge edge) const;

    static Edge opposite(Edge edge);
    static bool isVertical(Edge edge) { return edge == Right || edge == Left; }
    // Whether `edge` of `cell` and `otherEdge` of `other` lie on one line.
    static bool sharesAxis(const GridCell &cell, Edge edge, const GridCell &other, Edge otherEdge);

private:
    CellLookup m_lookup;
    bool m_collapse;
    bool m_drawGrid;
    qreal m_tableBorder;
    int m_rows;
    int m_columns;
};
