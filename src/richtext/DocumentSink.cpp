#include "richtext/DocumentSink.h"

#include "richtext/ListLabel.h"
#include "richtext/ListProperty.h"
#include "richtext/RtfUnits.h"

#include <QImage>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace richtext {

namespace {

constexpr int maxRowGrowth = 1024;
// Every paragraph that joins a list makes the document revisit all the list's
// paragraphs; a long list goes on in a new one, which starts at the next
// number (Qt's own layout, which knows no start, numbers it from 1 again).
// Up to about two thousand items the visits cost little more per item than
// at one thousand; beyond, they grow fast (3,500: four times as much).
// Bullets look the same in a new list and go on in one sooner.
constexpr int maxListItems = 2000;
constexpr int maxBulletItems = 1000;
// Word's own limit is 63.
constexpr int maxColumns = 64;
// Qt's layout looks for the end of a word on every line it breaks inside that
// word, so wrapping a word this long costs its length squared; a paragraph
// with such a word is not wrapped (a million characters: minutes against two
// seconds).
constexpr int maxUnbrokenRun = 10000;

bool lineMayBreakAfter(char16_t c)
{
    // Spaces and hyphens, and the scripts that break between letters.
    return c <= u' ' || c == u'-' || (c >= 0x0E00 && c < 0x0F00) || c >= 0x2000;
}

} // namespace

DocumentSink::DocumentSink(QTextDocument &doc)
    : m_doc(doc)
    , m_cursor(&doc)
{
    m_cursor.beginEditBlock();
}

DocumentSink::~DocumentSink()
{
    finish();
}

void DocumentSink::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    flushText();
    while (!m_tables.isEmpty())
        closeTable();
    m_cursor.endEditBlock();
}

void DocumentSink::setParagraphFormat(const QTextBlockFormat &format, int tableDepth, int listKey,
                                      int listLevel, const QTextListFormat &listFormat)
{
    if (m_ready && tableDepth != m_depth) {
        // The paragraph moved in or out of a table without a break.
        endParagraph();
    }
    m_blockFormat = format;
    m_depth = tableDepth;
    m_listKey = listKey;
    m_listLevel = qBound(0, listLevel, 8);
    m_listFormat = listFormat;
    m_blockFormatApplied = false;
}

void DocumentSink::setCharFormat(const QTextCharFormat &format)
{
    flushText();
    m_charFormat = format;
}

void DocumentSink::insertText(QStringView text)
{
    if (text.isEmpty())
        return;
    if (!m_ready)
        prepare(m_depth);
    m_text.append(text);
    if (!m_noWrap)
        countUnbroken(text);
}

void DocumentSink::countUnbroken(QStringView text)
{
    if (m_unbroken + text.size() <= maxUnbrokenRun) {
        // No run can grow too long here: only the last one goes on.
        qsizetype tail = 0;
        while (tail < text.size() && !lineMayBreakAfter(text[text.size() - 1 - tail].unicode()))
            ++tail;
        m_unbroken = tail < text.size() ? int(tail) : m_unbroken + int(tail);
        return;
    }
    int run = m_unbroken;
    for (const QChar c : text) {
        run = lineMayBreakAfter(c.unicode()) ? 0 : run + 1;
        if (run > maxUnbrokenRun) {
            flushText();
            QTextBlockFormat format = m_cursor.blockFormat();
            format.setNonBreakableLines(true);
            m_cursor.setBlockFormat(format);
            m_noWrap = true;
            return;
        }
    }
    m_unbroken = run;
}

void DocumentSink::flushText()
{
    if (m_text.isEmpty())
        return;
    m_cursor.insertText(m_text, m_charFormat);
    m_text.clear();
}

void DocumentSink::insertImage(const QImage &image, const QSizeF &size)
{
    if (!m_ready)
        prepare(m_depth);
    flushText();
    const QString name = QStringLiteral("rtfimage%1").arg(++m_imageCount);
    m_doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(size.width());
    format.setHeight(size.height());
    m_cursor.insertImage(format);
}

void DocumentSink::endParagraph()
{
    flushText();
    if (!m_ready)
        prepare(m_depth);
    if (!m_blockFormatApplied)
        startBlock(false);
    m_ready = false;
    m_breakPending = true;
}

void DocumentSink::pageBreak()
{
    if (m_ready)
        endParagraph();
    m_pageBreakPending = true;
}

void DocumentSink::endCell(int depth)
{
    flushText();
    if (!m_ready || m_depth != depth)
        prepare(depth);
    if (!m_blockFormatApplied)
        startBlock(false);
    m_tables.last().cellEnded = true;
    m_ready = false;
    m_breakPending = false;
}

void DocumentSink::endRow(int depth, const QList<int> &cellRightEdges, const QList<int> &cellMerges)
{
    flushText();
    while (m_tables.size() > depth)
        closeTable();
    if (m_tables.size() < depth)
        return;
    Table &t = m_tables.last();
    if (t.rowEnded)
        moveToCell(t);
    if (t.row == 0)
        t.cellRightEdges = cellRightEdges;
    if (std::any_of(cellMerges.cbegin(), cellMerges.cend(), [](int m) { return m != 0; })) {
        t.merges.resize(t.row + 1);
        t.merges[t.row] = cellMerges;
    }
    t.cellEnded = false;
    t.rowEnded = true;
    m_ready = false;
    m_breakPending = false;
}

void DocumentSink::prepare(int depth)
{
    while (m_tables.size() > depth)
        closeTable();
    for (;;) {
        if (!m_tables.isEmpty()) {
            Table &t = m_tables.last();
            if (t.cellEnded || t.rowEnded)
                moveToCell(t);
        }
        if (m_tables.size() >= depth)
            break;
        openTable();
    }
    m_unbroken = 0;
    m_noWrap = false;
    startBlock(m_breakPending);
    m_breakPending = false;
    m_ready = true;
}

void DocumentSink::startBlock(bool insert)
{
    QTextBlockFormat format = m_blockFormat;
    if (m_noWrap)
        format.setNonBreakableLines(true);
    if (m_pageBreakPending) {
        format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        m_pageBreakPending = false;
    }
    ListEntry *entry = m_listKey >= 0 ? &m_lists[m_listKey] : nullptr;
    ListLevel *level = nullptr;
    if (entry) {
        for (int below = m_listLevel + 1; below < 9; ++below)
            entry->levels[below] = ListLevel();
        level = &entry->levels[m_listLevel];
        ++level->number;
        level->format = m_listFormat;
        const bool bullets = m_listFormat.style() >= QTextListFormat::ListSquare;
        if (level->items >= (bullets ? maxBulletItems : maxListItems))
            level->list = nullptr;
        if (level->list)
            format.setObjectIndex(level->list->objectIndex());
    }
    if (insert)
        m_cursor.insertBlock(format);
    else
        m_cursor.setBlockFormat(format);
    if (level && !level->list) {
        QTextListFormat listFormat = levelFormat(*entry);
        // A list that goes on where a long one stopped numbers on.
        if (level->number > 1) {
            const int start = listFormat.hasProperty(ListStart) ? listFormat.intProperty(ListStart) : 1;
            listFormat.setProperty(ListStart, start + level->number - 1);
        }
        level->list = m_cursor.createList(listFormat);
        level->items = 0;
    }
    if (level)
        ++level->items;
    m_blockFormatApplied = true;
}

QTextListFormat DocumentSink::levelFormat(const ListEntry &entry) const
{
    QTextListFormat format = m_listFormat;
    const QString prefix = format.numberPrefix();
    if (std::none_of(prefix.cbegin(), prefix.cend(), [](QChar c) { return c.unicode() < 9; }))
        return format;
    QString filled;
    for (const QChar c : prefix) {
        const int level = c.unicode();
        if (level >= 9)
            filled += c;
        else if (level < m_listLevel) {
            // A level that had no item yet counts as its first, in decimal.
            const ListLevel &above = entry.levels[level];
            filled += above.number > 0 ? listItemNumber(above.format, above.number) : QStringLiteral("1");
        }
    }
    format.setNumberPrefix(filled);
    return format;
}

void DocumentSink::openTable()
{
    flushText();
    m_breakPending = false;
    QTextTableFormat format;
    format.setBorder(1);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setBorderCollapse(true);
    Table t;
    t.table = m_cursor.insertTable(1, 1, format);
    m_tables.append(t);
}

void DocumentSink::closeTable()
{
    flushText();
    const Table t = m_tables.takeLast();
    if (t.table->rows() > t.row + 1) {
        // Removing rows gives the last kept paragraph the format of the first
        // removed one; keep its own.
        const int lastColumn = t.table->columns() - 1;
        m_cursor.setPosition(t.table->cellAt(t.row, lastColumn).lastPosition());
        const QTextBlockFormat kept = m_cursor.blockFormat();
        t.table->removeRows(t.row + 1, t.table->rows() - t.row - 1);
        m_cursor.setPosition(t.table->cellAt(t.row, lastColumn).lastPosition());
        m_cursor.setBlockFormat(kept);
    }
    if (!t.merges.isEmpty())
        mergeCells(t);
    // Widths go in once the table has all its columns: adding columns to a
    // table that has widths leaves the new widths undefined.
    if (!t.cellRightEdges.isEmpty()) {
        QList<QTextLength> widths;
        int left = 0;
        for (int c = 0; c < t.table->columns(); ++c) {
            if (c < t.cellRightEdges.size()) {
                const int right = t.cellRightEdges.at(c);
                widths.append(QTextLength(QTextLength::FixedLength, qMax(0, right - left) / twipsPerUnit));
                left = right;
            } else {
                widths.append(QTextLength());
            }
        }
        QTextTableFormat format = t.table->format();
        format.setColumnWidthConstraints(widths);
        t.table->setFormat(format);
    }
    m_cursor.setPosition(t.table->lastPosition() + 1);
    m_breakPending = false;
}

void DocumentSink::mergeCells(const Table &t)
{
    QTextTable *table = t.table;
    const int rows = table->rows();
    const int columns = table->columns();
    const auto merge = [&t](int row, int column) {
        return row < t.merges.size() ? t.merges.at(row).value(column) : 0;
    };
    // A cell joins the one to its left or above it; the first cell of each
    // run takes the others in. Runs may not cross: a covered cell starts none.
    struct Run
    {
        int row, column, down, across;
    };
    std::vector<Run> runs;
    std::vector<bool> covered(size_t(rows) * size_t(columns));
    const auto at = [columns](int r, int c) { return size_t(r) * size_t(columns) + size_t(c); };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (covered[at(r, c)])
                continue;
            int across = 1;
            while (c + across < columns && (merge(r, c + across) & MergedLeft) && !covered[at(r, c + across)])
                ++across;
            int down = 1;
            while (r + down < rows && (merge(r + down, c) & MergedUp))
                ++down;
            if (across == 1 && down == 1)
                continue;
            for (int i = r; i < r + down; ++i)
                for (int j = c; j < c + across; ++j)
                    covered[at(i, j)] = i != r || j != c;
            runs.push_back({r, c, down, across});
        }
    }
    // Merging moves the cell boundaries, and a paragraph that loses the one
    // before it takes another paragraph's format: keep the first formats.
    std::vector<QTextBlockFormat> formats(covered.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (!covered[at(r, c)])
                formats[at(r, c)] = table->cellAt(r, c).firstCursorPosition().blockFormat();
    for (const Run &run : runs)
        table->mergeCells(run.row, run.column, run.down, run.across);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!covered[at(r, c)])
                table->cellAt(r, c).firstCursorPosition().setBlockFormat(formats[at(r, c)]);
        }
    }
}

void DocumentSink::moveToCell(Table &t)
{
    // Rows grow by doubling, and the spare ones go when the table closes:
    // each growth makes the table rebuild its whole grid.
    if (t.rowEnded) {
        ++t.row;
        t.column = 0;
        if (t.row >= t.table->rows())
            t.table->appendRows(qMin(t.table->rows(), maxRowGrowth));
    } else if (t.column + 1 < maxColumns) {
        ++t.column;
        if (t.column >= t.table->columns())
            t.table->appendColumns(1);
    } else {
        // Cells beyond the last column become paragraphs of the last cell.
        t.cellEnded = false;
        m_breakPending = true;
        return;
    }
    t.cellEnded = false;
    t.rowEnded = false;
    m_cursor.setPosition(t.table->cellAt(t.row, t.column).firstPosition());
}

} // namespace richtext
