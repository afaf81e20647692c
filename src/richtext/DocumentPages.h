#pragma once

#include <QTextBlock>

#include <deque>
#include <utility>
#include <vector>

class QTextDocument;
class QTextTable;

namespace richtext {

// Cuts a laid-out document into pages between its lines, through the
// public layout interface only (each block's bounding rectangle and its
// lines), so that any document layout will do. The pages come one after
// the other, each as soon as the text below it is known, so that a layout
// that lays out on demand needs to go only a little ahead of the page
// being drawn.
class DocumentPages
{
public:
    struct Page
    {
        qreal top; // in document units
        qreal bottom;
        // The paragraph the page's top cuts between its lines, if any: the
        // layout draws a paragraph whole, so it is drawn line by line.
        QTextBlock split;
        // The last paragraph in the text that, with all paragraphs before
        // it, ends on this page or an earlier one; invalid if none does.
        QTextBlock done;
    };

    // Pages of at most `pageHeight`. Lines that share a height, such as the
    // lines of a table row's cells, stay on one page; a page breaks inside
    // them only when they are taller than a page. A paragraph that asks for
    // a page break before or after it gets it.
    DocumentPages(const QTextDocument &doc, qreal pageHeight);

    // The next page; false after the last.
    bool next(Page *page);

private:
    // A span of height that no page cut goes through: a line, a table row.
    struct Band
    {
        qreal top;
        qreal bottom;
        bool breakBefore; // a page must start here
        QTextBlock paragraph; // the paragraph outside tables the band is a line of
        int line; // of that paragraph
    };
    void readBlock();
    void settle(qreal floor);
    void cut(const Band &band);
    void addPage(qreal bottom);

    const QTextDocument &m_doc;
    const qreal m_pageHeight;

    // Reading the blocks in the order of the text.
    QTextBlock m_block;
    bool m_breakPending = false;
    std::vector<QTextTable *> m_tables; // the outermost ones, in the order of the text
    std::vector<QTextTable *>::const_iterator m_nextTable;
    QTextTable *m_rowTable = nullptr; // the table of the last band, if a row
    int m_row = -1;
    std::vector<std::pair<int, int>> m_cells; // first position and row of each of m_rowTable's cells
    qreal m_lastBottom = 0; // of the text read so far, outside tables

    // Bands read that later ones may still change or come before.
    std::vector<Band> m_pending;
    // Bands in order; the last may still grow.
    std::deque<Band> m_bands;
    // No band read later starts above this.
    qreal m_floor = 0;
    // Each block read with the bottom of its text, in the order of the text.
    std::deque<std::pair<QTextBlock, qreal>> m_ends;

    // Cutting the bands into pages.
    qreal m_top = 0;
    QTextBlock m_split;
    QTextBlock m_done;
    bool m_placed = false; // whether the page being cut holds anything yet
    bool m_finished = false;
    std::deque<Page> m_ready;
};

} // namespace richtext
