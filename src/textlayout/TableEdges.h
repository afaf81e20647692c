#pragma once

#include <QTextTableCell>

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
    // Weaker kinds first: a wider border wins, then the stronger kind.
    enum Kind { Invalid, None, Grid, TableBorder, Explicit };

    struct EdgeData
    {
        qreal width = 0;
        QTextTableCell cell;
        Edge edge = Top;
        Kind kind = Invalid;

        bool operator<(const EdgeData &other) const;
    };

    TableEdges(QTextTable *table, bool collapse);

    bool collapse() const { return m_collapse; }
    bool drawGrid() const { return m_drawGrid; }
    // The border `cell` asks for at `edge`.
    EdgeData cellEdge(const QTextTableCell &cell, Edge edge) const;
    // The border drawn at `edge` of `cell`: with collapsing borders the
    // wider of it and its neighbours'.
    EdgeData axisEdge(const QTextTableCell &cell, Edge edge) const;
    // The cell beyond `edge` of `cell`; invalid outside the table.
    QTextTableCell adjacentCell(const QTextTableCell &cell, Edge edge) const;

    static Edge opposite(Edge edge);
    static bool isVertical(Edge edge) { return edge == Right || edge == Left; }
    // Whether `edge` of `cell` and `otherEdge` of `other` lie on one line.
    static bool sharesAxis(const QTextTableCell &cell, Edge edge, const QTextTableCell &other,
                           Edge otherEdge);

private:
    QTextTable *m_table;
    bool m_collapse;
    bool m_drawGrid;
    qreal m_tableBorder;
    int m_rows;
    int m_columns;
};
