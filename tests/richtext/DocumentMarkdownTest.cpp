#include "richtext/DocumentMarkdown.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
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

// The blocks of `markdown` read back: a list item as "- text", a rule as
// "---", any other paragraph as its text.
QStringList blocksOf(const QString &markdown)
{
    QTextDocument doc;
    doc.setMarkdown(markdown);
    QStringList blocks;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.textList())
            blocks.append(u"- "_qs + block.text());
        else if (block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            blocks.append(u"---"_qs);
        else
            blocks.append(block.text());
    }
    return blocks;
}

} // namespace

class DocumentMarkdownTest : public QObject
{
    Q_OBJECT

private slots:
    void pipeTableUpToItsWidth();
    void widerTableAsListsOfCells();
    void wideRowGrowsWithItsCells();
};

void DocumentMarkdownTest::pipeTableUpToItsWidth()
{
    QTextDocument doc;
    fill(doc, 2, maxPipeTableColumns);
    const QString markdown = documentMarkdown(doc);
    QCOMPARE(markdown, doc.toMarkdown());
    QVERIFY(markdown.contains(u"|r1c0|r1c1|"_qs));
}

// Each row a list of its cells, the rows apart by a rule, in the table's
// place; a cell's formatting and paragraphs stay, an empty cell is an empty
// item, a spanning cell one item.
void DocumentMarkdownTest::widerTableAsListsOfCells()
{
    const int columns = maxPipeTableColumns + 1;
    QTextDocument doc;
    QTextTable *table = fill(doc, 2, columns);
    QTextCursor bold = table->cellAt(0, 1).firstCursorPosition();
    bold.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat weight;
    weight.setFontWeight(QFont::Bold);
    bold.mergeCharFormat(weight);
    QTextCursor emptied = table->cellAt(0, 2).firstCursorPosition();
    emptied.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    emptied.removeSelectedText();
    table->cellAt(1, 0).lastCursorPosition().insertBlock();
    table->cellAt(1, 0).lastCursorPosition().insertText(QStringLiteral("second"));
    table->mergeCells(1, 1, 1, 2);

    const QString markdown = documentMarkdown(doc);

    QStringList expected{u"before"_qs};
    for (int row = 0; row < 2; ++row) {
        if (row > 0)
            expected.append(u"---"_qs);
        for (int column = 0; column < columns; ++column)
            expected.append(u"- r%1c%2"_qs.arg(row).arg(column));
    }
    expected[3] = u"- "_qs;
    expected[columns + 2] = u"- r1c0 second"_qs;
    expected[columns + 3] = u"- r1c1 r1c2"_qs;
    expected.removeAt(columns + 4);
    expected.append(u"after"_qs);
    QCOMPARE(blocksOf(markdown), expected);
    QVERIFY2(markdown.contains(u"**r0c1**"_qs), qPrintable(markdown.left(200)));
}

// One row of 10,000 cells, which took Qt's pipe table half a gigabyte.
void DocumentMarkdownTest::wideRowGrowsWithItsCells()
{
    const int cells = 10000;
    QTextDocument doc;
    fill(doc, 1, cells);
    const QString markdown = documentMarkdown(doc);
    QVERIFY2(markdown.size() < 20 * cells, qPrintable(QString::number(markdown.size())));
    QVERIFY(markdown.contains(u"- r0c9999\n"_qs));
}

QTEST_MAIN(DocumentMarkdownTest)
#include "DocumentMarkdownTest.moc"
