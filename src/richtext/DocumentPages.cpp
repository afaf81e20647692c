#include "richtext/DocumentPages.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <limits>

namespace richtext {

namespace {

// Less than any line's height, more than rounding.
constexpr qreal edge = 0.01;
// How far ahead of the first page the layout is first asked to reach, in
// pages.
constexpr qreal firstReach = 100;

// The outermost tables in the order of the text: blocks taken in order find
// theirs without asking the document's frames each time.
void collectTables(const QTextFrame *frame, std::vector<QTextTable *> &tables)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.push_back(table);
        else
            collectTables(child, tables);
    }
}

// Each cell's first position with its row, in the order of the text: a
// cell's own row() searches the table's cells.
std::vector<std::pair<int, int>> cellRows(const QTextTable *table)
{
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column)
            cells.emplace_back(table->cellAt(row, column).firstPosition(), row);
    }
    // A spanning cell is in the grid once per row and column it covers.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end(),
                            [](const auto &a, const auto &b) { return a.first == b.first; }),
                cells.end());
    return cells;
}

} // namespace

DocumentPages::DocumentPages(const QTextDocument &doc, qreal pageHeight)
    : m_doc(doc)
    , m_pageHeight(pageHeight)
    , m_block(doc.begin())
{
    collectTables(doc.rootFrame(), m_tables);
    m_nextTable = m_tables.cbegin();
    // Qt's layout, asked for one paragraph after another, lays out a few
    // lines at a time and goes through every table of the document each
    // time; asked to reach a point, it lays out in steps that grow, and
    // keeps to large steps afterwards.
    if (pageHeight >= 1)
        doc.documentLayout()->hitTest(QPointF(0, firstReach * pageHeight), Qt::FuzzyHit);
}

bool DocumentPages::next(Page *page)
{
    while (m_ready.empty() && !m_finished) {
        if (m_block.isValid() && m_pageHeight >= 1) {
            readBlock();
            // A band that a later one may still join keeps its place.
            while (!m_bands.empty() && (m_bands.size() > 1 || m_bands.front().bottom <= m_floor)) {
                cut(m_bands.front());
                m_bands.pop_front();
            }
            continue;
        }
        settle(std::numeric_limits<qreal>::infinity());
        for (const Band &band : m_bands)
            cut(band);
        m_bands.clear();
        const qreal end = m_doc.documentLayout()->documentSize().height();
        addPage(m_pageHeight >= 1 ? std::clamp(end, m_top, m_top + m_pageHeight) : end);
        m_finished = true;
    }
    if (m_ready.empty())
        return false;
    *page = m_ready.front();
    m_ready.pop_front();
    return true;
}

// Reads the next block's lines as bands, with the forced breaks. The lines
// of a table's row make one band, from halfway between its text and the
// row above (where the text above the table ends, for the first row) to
// halfway to the next (where the text below the table starts, for the
// last), so that a cut between rows falls between their borders.
void DocumentPages::readBlock()
{
    const QTextBlock block = m_block;
    m_block = block.next();
    if (!block.isVisible()) {
        m_ends.emplace_back(block, m_lastBottom);
        return;
    }
    const QRectF rect = m_doc.documentLayout()->blockBoundingRect(block);
    const QTextLayout *text = block.layout();
    const QTextBlockFormat format = block.blockFormat();
    const QTextFormat::PageBreakFlags flags = format.pageBreakPolicy();
    bool breakBefore = m_breakPending || (flags & QTextFormat::PageBreak_AlwaysBefore);
    m_breakPending = flags & QTextFormat::PageBreak_AlwaysAfter;
    Band extent{rect.top(), rect.bottom(), breakBefore, {}, 0};
    if (text && text->lineCount() > 0) {
        const QTextLine first = text->lineAt(0);
        const QTextLine last = text->lineAt(text->lineCount() - 1);
        extent.top = rect.top() + first.y();
        extent.bottom = rect.top() + last.y() + last.height();
    }
    m_ends.emplace_back(block, extent.bottom);

    const int position = block.position();
    while (m_nextTable != m_tables.cend() && (*m_nextTable)->lastPosition() < position)
        ++m_nextTable;
    QTextTable *table = nullptr;
    if (m_nextTable != m_tables.cend() && (*m_nextTable)->firstPosition() <= position)
        table = *m_nextTable;
    if (m_rowTable && table != m_rowTable) {
        // The table ends above the block's own margin.
        Band &last = m_pending.back();
        last.bottom = std::max(last.bottom, rect.top() - format.topMargin());
        m_lastBottom = last.bottom;
        m_rowTable = nullptr;
    }

    if (table) {
        if (table != m_rowTable)
            m_cells = cellRows(table);
        const auto cell = std::upper_bound(m_cells.cbegin(), m_cells.cend(),
                                           std::pair(position, std::numeric_limits<int>::max()));
        const int blockRow = cell == m_cells.cbegin() ? 0 : std::prev(cell)->second;
        if (table == m_rowTable && blockRow == m_row) {
            Band &band = m_pending.back();
            band.top = std::min(band.top, extent.top);
            band.bottom = std::max(band.bottom, extent.bottom);
            return;
        }
        if (table == m_rowTable) {
            Band &above = m_pending.back();
            const qreal between = (above.bottom + extent.top) / 2;
            above.bottom = between;
            extent.top = between;
        } else {
            extent.top = std::min(extent.top, m_lastBottom);
        }
        m_rowTable = table;
        m_row = blockRow;
        settle(extent.top);
        m_pending.push_back(extent);
        return;
    }

    settle(extent.top);
    m_lastBottom = extent.bottom;
    if (!text || text->lineCount() == 0) {
        m_pending.push_back(extent);
        return;
    }
    for (int i = 0; i < text->lineCount(); ++i) {
        const QTextLine line = text->lineAt(i);
        const qreal top = rect.top() + line.y();
        m_pending.push_back({top, top + line.height(), breakBefore, block, i});
        breakBefore = false;
    }
}

// Nothing read later starts above `floor`: the bands read that start above
// it take their places in order. Lines that overlap in height make one
// band: nothing is cut through.
void DocumentPages::settle(qreal floor)
{
    m_floor = std::max(m_floor, floor);
    std::stable_sort(m_pending.begin(), m_pending.end(),
                     [](const Band &a, const Band &b) { return a.top < b.top; });
    const auto placed = std::partition_point(m_pending.begin(), m_pending.end(),
                                             [this](const Band &band) { return band.top < m_floor; });
    for (auto line = m_pending.begin(); line != placed; ++line) {
        if (!m_bands.empty() && line->top < m_bands.back().bottom && !line->breakBefore)
            m_bands.back().bottom = std::max(m_bands.back().bottom, line->bottom);
        else
            m_bands.push_back(*line);
    }
    m_pending.erase(m_pending.begin(), placed);
}

// Places a band on the page being cut, or starts a page with it.
void DocumentPages::cut(const Band &band)
{
    if (m_placed && (band.breakBefore || band.bottom > m_top + m_pageHeight)) {
        // The space above a line stays with the page before it, as far as
        // it fits.
        addPage(std::clamp(band.top, m_top, m_top + m_pageHeight));
        m_split = band.line > 0 ? band.paragraph : QTextBlock();
    }
    // A band taller than a page is cut at the page's height.
    while (band.bottom > m_top + m_pageHeight) {
        addPage(m_top + m_pageHeight);
        m_split = band.paragraph;
    }
    m_placed = true;
}

void DocumentPages::addPage(qreal bottom)
{
    while (!m_ends.empty() && m_ends.front().second <= bottom + edge) {
        m_done = m_ends.front().first;
        m_ends.pop_front();
    }
    m_ready.push_back({m_top, bottom, m_split, m_done});
    m_top = bottom;
}

} // namespace richtext
