#include "richtext/DocumentPages.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <limits>
#include <vector>

namespace richtext {

namespace {

struct Band
{
    qreal top;
    qreal bottom;
    bool breakBefore; // a page must start here
    QTextBlock paragraph; // the paragraph outside tables the band is a line of
    int line; // of that paragraph
};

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

// The lines of all blocks as spans of height, with the forced breaks. The
// lines of a table's row make one span, from halfway between its text and
// the row above (the table's top for the first) to halfway to the next, so
// that a cut between rows falls between their borders.
std::vector<Band> lineBands(const QTextDocument &doc)
{
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    std::vector<Band> lines;
    bool breakPending = false;
    QTextTable *rowTable = nullptr;
    int row = -1;
    std::vector<QTextTable *> tables;
    collectTables(doc.rootFrame(), tables);
    auto nextTable = tables.cbegin();
    std::vector<std::pair<int, int>> cells; // of rowTable
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        const QTextLayout *text = block.layout();
        const QTextFormat::PageBreakFlags flags = block.blockFormat().pageBreakPolicy();
        bool breakBefore = breakPending || (flags & QTextFormat::PageBreak_AlwaysBefore);
        breakPending = flags & QTextFormat::PageBreak_AlwaysAfter;
        Band extent{rect.top(), rect.bottom(), breakBefore, {}, 0};
        if (text && text->lineCount() > 0) {
            const QTextLine first = text->lineAt(0);
            const QTextLine last = text->lineAt(text->lineCount() - 1);
            extent.top = rect.top() + first.y();
            extent.bottom = rect.top() + last.y() + last.height();
        }
        const int position = block.position();
        while (nextTable != tables.cend() && (*nextTable)->lastPosition() < position)
            ++nextTable;
        if (nextTable != tables.cend() && (*nextTable)->firstPosition() <= position) {
            QTextTable *table = *nextTable;
            if (table != rowTable)
                cells = cellRows(table);
            const auto cell = std::upper_bound(cells.cbegin(), cells.cend(),
                                               std::pair(position, std::numeric_limits<int>::max()));
            const int blockRow = cell == cells.cbegin() ? 0 : std::prev(cell)->second;
            if (table == rowTable && blockRow == row) {
                Band &band = lines.back();
                band.top = std::min(band.top, extent.top);
                band.bottom = std::max(band.bottom, extent.bottom);
                continue;
            }
            if (table == rowTable) {
                Band &above = lines.back();
                const qreal between = (above.bottom + extent.top) / 2;
                above.bottom = between;
                extent.top = between;
            } else {
                extent.top = layout->frameBoundingRect(table).top();
            }
            rowTable = table;
            row = blockRow;
            lines.push_back(extent);
            continue;
        }
        if (rowTable) {
            lines.back().bottom = std::max(lines.back().bottom, layout->frameBoundingRect(rowTable).bottom());
            rowTable = nullptr;
        }
        if (!text || text->lineCount() == 0) {
            lines.push_back(extent);
            continue;
        }
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const qreal top = rect.top() + line.y();
            lines.push_back({top, top + line.height(), breakBefore, block, i});
            breakBefore = false;
        }
    }
    if (rowTable)
        lines.back().bottom = std::max(lines.back().bottom, layout->frameBoundingRect(rowTable).bottom());
    // Lines that overlap in height make one band: nothing is cut through.
    std::stable_sort(lines.begin(), lines.end(), [](const Band &a, const Band &b) { return a.top < b.top; });
    std::vector<Band> bands;
    for (const Band &line : lines) {
        if (!bands.empty() && line.top < bands.back().bottom && !line.breakBefore) {
            bands.back().bottom = std::max(bands.back().bottom, line.bottom);
            continue;
        }
        bands.push_back(line);
    }
    return bands;
}

} // namespace

QList<DocumentPages::Page> DocumentPages::of(const QTextDocument &doc, qreal pageHeight)
{
    const qreal end = doc.documentLayout()->documentSize().height();
    QList<Page> pages;
    if (!(pageHeight >= 1)) {
        pages.append({0, end, {}});
        return pages;
    }
    qreal top = 0;
    QTextBlock split;
    bool placed = false; // whether the page holds anything yet
    for (const Band &band : lineBands(doc)) {
        if (placed && (band.breakBefore || band.bottom > top + pageHeight)) {
            // The space above a line stays with the page before it, as far
            // as it fits.
            const qreal cut = std::clamp(band.top, top, top + pageHeight);
            pages.append({top, cut, split});
            top = cut;
            split = band.line > 0 ? band.paragraph : QTextBlock();
        }
        // A band taller than a page is cut at the page's height.
        while (band.bottom > top + pageHeight) {
            pages.append({top, top + pageHeight, split});
            top += pageHeight;
            split = band.paragraph;
        }
        placed = true;
    }
    pages.append({top, std::clamp(end, top, top + pageHeight), split});
    return pages;
}

} // namespace richtext
