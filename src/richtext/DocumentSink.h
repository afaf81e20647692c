#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextList>
#include <QTextListFormat>

class QImage;
class QTextDocument;
class QTextTable;

namespace richtext {

// Builds a document through one cursor inside one edit block. Paragraph
// breaks, cell and row ends are kept pending until content follows, so that
// a trailing break adds no empty paragraph and tables open and close only
// where content needs them.
class DocumentSink
{
public:
    explicit DocumentSink(QTextDocument &doc);
    ~DocumentSink();
    DocumentSink(const DocumentSink &) = delete;
    DocumentSink &operator=(const DocumentSink &) = delete;

    // The list is identified by key; a negative key means no list. An item
    // of one level restarts the numbering of the levels below it; the
    // characters 0 to 8 in the format's prefix stand for the current numbers
    // of those levels.
    void setParagraphFormat(const QTextBlockFormat &format, int tableDepth, int listKey, int listLevel,
                            const QTextListFormat &listFormat);
    void setCharFormat(const QTextCharFormat &format);
    void insertText(QStringView text);
    void insertImage(const QImage &image, const QSizeF &size);
    void endParagraph();
    void pageBreak();
    void endCell(int depth);
    // How a cell of a row joins its neighbours.
    enum CellMerge { MergedLeft = 1, MergedUp = 2 };
    void endRow(int depth, const QList<int> &cellRightEdges, const QList<int> &cellMerges);
    void finish();

private:
    struct Table
    {
        QTextTable *table;
        QList<int> cellRightEdges; // of the first row, in twips
        QList<QList<int>> merges; // CellMerge flags by row and column
        int row = 0;
        int column = 0;
        bool cellEnded = false;
        bool rowEnded = false;
    };

    void flushText();
    void countUnbroken(QStringView text);
    void prepare(int depth);
    void openTable();
    void closeTable();
    static void mergeCells(const Table &t);
    void moveToCell(Table &t);
    void startBlock(bool insert);

    QTextDocument &m_doc;
    QTextCursor m_cursor;
    QString m_text;
    QTextCharFormat m_charFormat;
    QTextBlockFormat m_blockFormat;
    QTextListFormat m_listFormat;
    int m_listKey = -1;
    int m_listLevel = 0;
    int m_depth = 0;
    bool m_blockFormatApplied = false;
    int m_unbroken = 0; // characters since the last place a line may break
    bool m_noWrap = false;
    bool m_ready = false; // the cursor sits where content goes
    bool m_breakPending = false; // the last paragraph ended; the next one is not made yet
    bool m_pageBreakPending = false;
    QList<Table> m_tables;
    struct ListLevel
    {
        // A list that loses its last paragraph is deleted by the document.
        QPointer<QTextList> list;
        int items = 0; // in list
        int number = 0; // of the last item, since the level last restarted
        QTextListFormat format; // that the levels below show the number in
    };
    struct ListEntry
    {
        ListLevel levels[9];
    };
    QTextListFormat levelFormat(const ListEntry &entry) const;
    QHash<int, ListEntry> m_lists;
    int m_imageCount = 0;
    bool m_finished = false;
};

} // namespace richtext
