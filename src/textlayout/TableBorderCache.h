#pragma once

#include "textlayout/TableEdges.h"

#include <QBrush>
#include <QHash>
#include <QPointF>
#include <QPointer>
#include <QTextFrameFormat>

#include <unordered_map>

class QTextTable;

// What the edges of tables' cells draw, kept between paints. Which border
// an edge gets, and how its ends meet the borders across it, comes from the
// formats of its cell and its neighbours, read again for every question;
// it changes only with the table's formats and its grid of cells, and a
// change of the document there drops what was kept for the table, unless
// it lies inside the text of one cell and leaves the grid as it was.
class TableBorderCache
{
public:
    // What one edge of a cell draws: the border and where its ends lie,
    // from the corners of the cell's rectangle, as whole pixels.
    struct Edge
    {
        // None: the edge draws nothing.
        QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
        QBrush brush;
        // How far the first end moves along the edge from its corner, and
        // the last end back from its own.
        qreal start = 0;
        qreal end = 0;
        // How far the whole edge moves: a collapsed border lies half
        // outside its cell.
        QPointF shift;
        // The border's width across a vertical or a horizontal edge.
        qreal across = 0;
        qreal along = 0;
    };

    // The edge kept for `edge` of the cell at `row` and `column` of
    // `table`, drawn at `scale`; null when there is none.
    const Edge *find(const QTextTable *table, qreal scale, int row, int column, TableEdges::Edge edge) const;
    // Keeps `drawn` as that edge.
    const Edge &keep(QTextTable *table, qreal scale, int row, int column, TableEdges::Edge edge,
                     const Edge &drawn);
    // The document changed from `from` to `to`: the tables that meet it
    // other than inside one cell's text, or are gone, lose their edges.
    void forget(int from, int to);
    void clear();

    // Edges kept at most; past them, all are dropped.
    static constexpr qsizetype maximumEdges = qsizetype(1) << 16;

private:
    struct Table
    {
        QPointer<QTextTable> table;
        // The grid the edges were kept for.
        int rows = 0;
        int columns = 0;
        std::unordered_map<quint64, Edge> edges;
    };

    static quint64 key(int row, int column, TableEdges::Edge edge);

    QHash<const QTextTable *, Table> m_tables;
    qreal m_scale = 0;
    qsizetype m_count = 0;
};
