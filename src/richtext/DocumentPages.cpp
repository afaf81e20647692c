#include "richtext/DocumentPages.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <vector>

namespace richtext {

namespace {

struct Band
{
    qreal top;
    qreal bottom;
    bool breakBefore; // a page must start here
};

// The outermost table that holds the block, or null.
QTextTable *outermostTable(const QTextBlock &block)
{
    QTextTable *outer = nullptr;
    for (QTextFrame *frame = block.document()->frameAt(block.position()); frame;
         frame = frame->parentFrame()) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            outer = table;
    }
    return outer;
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
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        const QTextLayout *text = block.layout();
        const QTextFormat::PageBreakFlags flags = block.blockFormat().pageBreakPolicy();
        bool breakBefore = breakPending || (flags & QTextFormat::PageBreak_AlwaysBefore);
        breakPending = flags & QTextFormat::PageBreak_AlwaysAfter;
        Band extent{rect.top(), rect.bottom(), breakBefore};
        if (text && text->lineCount() > 0) {
            const QTextLine first = text->lineAt(0);
            const QTextLine last = text->lineAt(text->lineCount() - 1);
            extent.top = rect.top() + first.y();
            extent.bottom = rect.top() + last.y() + last.height();
        }
        QTextTable *table = outermostTable(block);
        if (table) {
            const int blockRow = table->cellAt(block.position()).row();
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
            lines.push_back({top, top + line.height(), breakBefore});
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
        pages.append({0, end});
        return pages;
    }
    qreal top = 0;
    bool placed = false; // whether the page holds anything yet
    for (const Band &band : lineBands(doc)) {
        if (placed && (band.breakBefore || band.bottom > top + pageHeight)) {
            // The space above a line stays with the page before it, as far
            // as it fits.
            const qreal cut = std::clamp(band.top, top, top + pageHeight);
            pages.append({top, cut});
            top = cut;
        }
        // A band taller than a page is cut at the page's height.
        while (band.bottom > top + pageHeight) {
            pages.append({top, top + pageHeight});
            top += pageHeight;
        }
        placed = true;
    }
    pages.append({top, std::clamp(end, top, top + pageHeight)});
    return pages;
}

} // namespace richtext
