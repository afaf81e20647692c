/*
 * Keeps what each cell edge of a table draws, as one map of edges per table inside a hash keyed by
 * the table's address, all for one scale. find answers only at that scale and only for a table
 * whose guarded pointer still matches its key. keep first drops everything when the scale changes
 * or the count reaches maximumEdges. forget drops tables that a document change touches.
 */
#include "textlayout/TableBorderCache.h"

#include <QTextTable>

quint64 TableBorderCache::key(int row, int column, TableEdges::Edge edge)
{
    // Row fills the high 32 bits, column is shifted left by two, and the edge, below 4, takes the
    // low two bits: row 3, column 5, edge 1 gives (3 << 32) | 21.
    return (quint64(quint32(row)) << 32) | (quint64(quint32(column)) << 2) | quint64(edge);
}

const TableBorderCache::Edge *TableBorderCache::find(const QTextTable *table, qreal scale, int row,
                                                     int column, TableEdges::Edge edge) const
{
    // Everything kept is for one scale, so a lookup at any other scale finds nothing.
    if (scale != m_scale)
        return nullptr;
    const auto kept = m_tables.constFind(table);
    // The stored QPointer turns null once its table is deleted, so an entry left under an address
    // that a new table now reuses no longer matches.
    if (kept == m_tables.cend() || kept->table != table)
        return nullptr;
    const auto found = kept->edges.find(key(row, column, edge));
    return found == kept->edges.end() ? nullptr : &found->second;
}

const TableBorderCache::Edge &TableBorderCache::keep(QTextTable *table, qreal scale, int row, int column,
                                                     TableEdges::Edge edge, const Edge &drawn)
{
    if (scale != m_scale || m_count >= maximumEdges) {
        clear();
        m_scale = scale;
    }
    Table &kept = m_tables[table];
    if (kept.table != table) {
        // A table made where a deleted one stood.
        m_count -= qsizetype(kept.edges.size());
        kept.edges.clear();
        kept.table = table;
        kept.rows = table->rows();
        kept.columns = table->columns();
    }
    // Keeping an edge again replaces the old one and leaves the count as it was.
    const auto [place, added] = kept.edges.insert_or_assign(key(row, column, edge), drawn);
    if (added)
        ++m_count;
    return place->second;
}

void TableBorderCache::forget(int from, int to)
{
    for (auto it = m_tables.begin(); it != m_tables.end();) {
        const QTextTable *table = it->table;
        const auto insideCell = [&] {
            const QTextTableCell cell = table->cellAt(from);
            return cell.isValid() && from >= cell.firstPosition() && to <= cell.lastPosition()
                   && table->rows() == it->rows && table->columns() == it->columns;
        };
        // The change range, widened by one position on each side, is tested against the table's
        // span: a table over 10..50 and a change at 51 meet, because 50 + 1 >= 51.
        if (!table
            || (table->firstPosition() - 1 <= to && table->lastPosition() + 1 >= from && !insideCell())) {
            m_count -= qsizetype(it->edges.size());
            it = m_tables.erase(it);
        } else {
            ++it;
        }
    }
}

void TableBorderCache::clear()
{
    m_tables.clear();
    m_count = 0;
}
