#include "richtext/DocumentMarkdown.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace richtext;

namespace {

// "before", a table whose cells hold "r<row>c<column>", "after"; returns
// the table.
QTextTable *fill(QTextDocument &doc, int rows, int columns)
{
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("before"));
    QTextTable *table = cursor.insertTable(rows, columns);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            table->cellAt(row, column).firstCursorPosition().insertText(u"r%1c%2"_qs.arg(row).arg(column));
    }
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("after"));
    return table;
}

} // namespace

class DocumentMarkdownTest : public QObject
{
    Q_OBJECT

private slots:
    void pipeTableWhenItStaysSmall();
    void oversizedTableAsListsOfCells();
    void cellOfManyParagraphs();
};

// Qt's own Markdown, a long cell and the widest table the reader makes
// included.
void DocumentMarkdownTest::pipeTableWhenItStaysSmall()
{
    QTextDocument doc;
    QTextTable *table = fill(doc, 20, 64);
    table->cellAt(3, 2).firstCursorPosition().insertText(QString(2000, u'w'));
    const QString markdown = documentMarkdown(doc);
    QCOMPARE(markdown, doc.toMarkdown());
    QVERIFY(markdown.contains(u"\n|r1c0 |r1c1 |"_qs));
}

// Each row a list of its cells, the rows apart by a rule, in the table's
// place; a cell's formatting and paragraphs stay, an empty cell is an empty
// item, a spanning cell one item.
void DocumentMarkdownTest::oversizedTableAsListsOfCells()
{
    QTextDocument doc;
    QTextTable *table = fill(doc, 2, 3);
    QTextCursor bold = table->cellAt(0, 1).firstCursorPosition();
    bold.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat weight;
    weight.setFontWeight(QFont::Bold);
    bold.mergeCharFormat(weight);
    QTextCursor emptied = table->cellAt(0, 2).firstCursorPosition();
    emptied.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    emptied.removeSelectedText();
    // Each of these paragraphs would be padded to the width of them all:
    // the pipe table would grow with their square.
    const int paragraphs = 1100;
    QTextCursor many = table->cellAt(1, 0).lastCursorPosition();
    for (int i = 0; i < paragraphs; ++i) {
        many.insertBlock();
        many.insertText(QStringLiteral("x"));
    }
    table->mergeCells(1, 1, 1, 2);

    const QString markdown = documentMarkdown(doc);

    // Qt wraps and indents the lines of a list item as it likes.
    const QString expected = u"before - r0c0 - **r0c1** - - - - - r1c0"_qs
                             + QString(u" x"_qs).repeated(paragraphs) + u" - r1c1 r1c2 after"_qs;
    QCOMPARE(markdown.simplified(), expected);
    QVERIFY(markdown.contains(u"- **r0c1**\n- \n"_qs));
}

// The reader puts a row of 10,000 cells in 64 columns, the last holding the
// rest as paragraphs: as a pipe table, half a gigabyte. 3,000 of them here.
void DocumentMarkdownTest::cellOfManyParagraphs()
{
    QTextDocument doc;
    QTextTable *table = fill(doc, 1, 64);
    QTextCursor last = table->cellAt(0, 63).lastCursorPosition();
    for (int i = 64; i < 3000; ++i) {
        last.insertBlock();
        last.insertText(u"r0c%1"_qs.arg(i));
    }
    const QString markdown = documentMarkdown(doc);
    QVERIFY2(markdown.size() < 60000, qPrintable(QString::number(markdown.size())));
    QVERIFY(markdown.contains(u"- r0c0\n- r0c1\n"_qs));
    QVERIFY(markdown.contains(u"r0c2999\n"_qs));
}

QTEST_MAIN(DocumentMarkdownTest)
#include "DocumentMarkdownTest.moc"
