#include "richtext/DocumentSink.h"

#include <QImage>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace richtext {

namespace {

constexpr int maxRowGrowth = 1024;
constexpr int maxListItems = 1000;
// Word's own limit is 63.
constexpr int maxColumns = 64;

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
                                      const QTextListFormat &listFormat)
{
    if (m_ready && tableDepth != m_depth) {
        // The paragraph moved in or out of a table without a break.
        endParagraph();
    }
    m_blockFormat = format;
    m_depth = tableDepth;
    m_listKey = listKey;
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

void DocumentSink::endRow(int depth, const QList<int> &cellRightEdges)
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
    startBlock(m_breakPending);
    m_breakPending = false;
    m_ready = true;
}

void DocumentSink::startBlock(bool insert)
{
    QTextBlockFormat format = m_blockFormat;
    if (m_pageBreakPending) {
        format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        m_pageBreakPending = false;
    }
    ListEntry *entry = m_listKey >= 0 ? &m_lists[m_listKey] : nullptr;
    // Every paragraph that joins a list makes the document revisit all the
    // list's paragraphs; a long list goes on in a new one.
    if (entry && entry->items >= maxListItems)
        entry->list = nullptr;
    if (entry && entry->list)
        format.setObjectIndex(entry->list->objectIndex());
    if (insert)
        m_cursor.insertBlock(format);
    else
        m_cursor.setBlockFormat(format);
    if (entry && !entry->list) {
        entry->list = m_cursor.createList(m_listFormat);
        entry->items = 0;
    }
    if (entry)
        ++entry->items;
    m_blockFormatApplied = true;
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
    // Widths go in once the table has all its columns: adding columns to a
    // table that has widths leaves the new widths undefined.
    if (!t.cellRightEdges.isEmpty()) {
        QList<QTextLength> widths;
        int left = 0;
        for (int c = 0; c < t.table->columns(); ++c) {
            if (c < t.cellRightEdges.size()) {
                const int right = t.cellRightEdges.at(c);
                widths.append(QTextLength(QTextLength::FixedLength, qMax(0, right - left) / 15.0));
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
