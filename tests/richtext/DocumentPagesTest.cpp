/*
 * Checks DocumentPages, which cuts a QTextDocument into pages no taller than a given height and
 * hands them out one at a time from next(). Each Page gives its top and bottom in document
 * coordinates, the paragraph cut through at its top (split), and the last paragraph that ends on
 * or before it (done). Every test builds a document, sets a text width, drains the pages and
 * compares them with Qt's own layout. The cases are cuts between lines or inside a picture taller
 * than a page, a table row moving whole, a table keeping its bottom border, and layout running
 * only as far as the pages asked for.
 */
#include "richtext/DocumentPages.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include <cmath>

using namespace richtext;

namespace {

// Paragraphs of one line each, every line `height` units tall.
void addLines(QTextCursor &cursor, int count, qreal height)
{
    // A fixed line height makes each one-line paragraph exactly `height` tall, so page heights can
    // be given in whole lines.
    QTextBlockFormat format;
    format.setLineHeight(height, QTextBlockFormat::FixedHeight);
    for (int i = 0; i < count; ++i) {
        // atStart is true only at position 0 of the document, where the existing empty first block
        // takes the format instead of leaving an empty paragraph above. Anywhere else, such as a
        // table cell, the first line gets a new block too.
        if (!cursor.atStart())
            cursor.insertBlock(format);
        else
            cursor.setBlockFormat(format);
        cursor.insertText(QStringLiteral("line %1").arg(i));
    }
}

// Gives the top of every line in document coordinates and in block order: the block's bounding
// rect top plus the line's y inside its layout. Asking for the rect makes the layout lay the block
// out.
QList<qreal> lineTops(const QTextDocument &doc)
{
    QList<qreal> tops;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF rect = doc.documentLayout()->blockBoundingRect(block);
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            tops << rect.top() + block.layout()->lineAt(i).y();
    }
    return tops;
}

// Calls next() until it returns false and keeps every page it filled in.
QList<DocumentPages::Page> allPages(const QTextDocument &doc, qreal pageHeight)
{
    DocumentPages cutter(doc, pageHeight);
    QList<DocumentPages::Page> pages;
    DocumentPages::Page page;
    while (cutter.next(&page))
        pages.append(page);
    return pages;
}

// Writes pages as "top-bottom" pairs, for failure messages.
QString describe(const QList<DocumentPages::Page> &pages)
{
    QStringList out;
    for (const DocumentPages::Page &page : pages)
        out << QStringLiteral("%1-%2").arg(page.top).arg(page.bottom);
    return out.join(u' ');
}

} // namespace

class DocumentPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void pages_data();
    void pages();
    void cutsOnlyBetweenLines();
    void tableRowStaysTogether();
    void tableKeepsItsBottomBorder();
    void laysOutOnlyAhead();
};

void DocumentPagesTest::pages_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<qreal>("pageLines"); // the page's height in lines
    QTest::addColumn<int>("breakBefore"); // the paragraph that asks for a new page, or -1
    QTest::addColumn<QString>("expected"); // the first line of each page
    QTest::newRow("one page") << 3 << 5.0 << -1 << u"0"_qs;
    QTest::newRow("five lines a page") << 12 << 5.5 << -1 << u"0 5 10"_qs;
    // A page of exactly 5 lines holds 5, and 10 lines give no empty third page.
    QTest::newRow("lines that fill the page exactly") << 10 << 5.0 << -1 << u"0 5"_qs;
    QTest::newRow("page break before a paragraph") << 6 << 50.0 << 2 << u"0 2"_qs;
    // A break before paragraph 0 is already at the top of page one and makes no empty page before
    // it.
    QTest::newRow("no empty page for a break at the top") << 3 << 50.0 << 0 << u"0"_qs;
    // A page height of 0 gives one page holding everything.
    QTest::newRow("no page height") << 3 << 0.0 << -1 << u"0"_qs;
}

void DocumentPagesTest::pages()
{
    QFETCH(int, lines);
    QFETCH(qreal, pageLines);
    QFETCH(int, breakBefore);
    QFETCH(QString, expected);
    QTextDocument doc;
    // Without a margin the first line's top is 0, so every page top, the first included, can be
    // found in lineTops.
    doc.setDocumentMargin(0);
    QTextCursor cursor(&doc);
    for (int i = 0; i < lines; ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("line %1").arg(i));
    }
    if (breakBefore >= 0) {
        QTextCursor at(doc.findBlockByNumber(breakBefore));
        QTextBlockFormat format = at.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        at.setBlockFormat(format);
    }
    doc.setTextWidth(300);
    const QList<qreal> tops = lineTops(doc);
    // The line height is measured rather than assumed, so the rows hold whatever the default font
    // gives. Every row has at least the two lines this needs.
    const qreal lineHeight = tops.at(1) - tops.at(0);
    const qreal pageHeight = pageLines * lineHeight;
    const QList<DocumentPages::Page> pages = allPages(doc, pageHeight);
    QStringList firstLines;
    for (const DocumentPages::Page &page : pages) {
        // indexOf turns a page top into the number of the line it starts at. A page beginning off
        // a line boundary gives -1, which then fails the comparison.
        firstLines << QString::number(tops.indexOf(page.top));
        // With no page height there is no bound to check: the one page is as tall as the document.
        if (pageHeight > 0)
            QVERIFY(page.bottom - page.top <= pageHeight);
    }
    QCOMPARE(firstLines.join(u' '), expected);
    // The last page ends exactly at the document's height, so nothing is left off.
    QCOMPARE(pages.last().bottom, doc.documentLayout()->documentSize().height());
}

void DocumentPagesTest::cutsOnlyBetweenLines()
{
    // Wrapped paragraphs of the document's own font, and a picture taller
    // than a page, which is cut where the page ends.
    QTextDocument doc;
    QTextCursor cursor(&doc);
    for (int i = 0; i < 40; ++i) {
        cursor.insertText(
            QStringLiteral("A paragraph that wraps onto several lines in a narrow page, number %1.").arg(i));
        cursor.insertBlock();
    }
    // A 500-unit image against 200-unit pages can only be cut inside itself. Those cuts fall
    // exactly one page height below the previous page's top, which is what inPicture accepts.
    QImage picture(10, 500, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    doc.addResource(QTextDocument::ImageResource, QUrl(u"tall"_qs), picture);
    QTextImageFormat image;
    image.setName(u"tall"_qs);
    cursor.insertImage(image);
    cursor.insertBlock();
    cursor.insertText(u"after the picture"_qs);
    // At width 150 each paragraph wraps onto several lines, so page ends fall inside paragraphs.
    doc.setTextWidth(150);
    const qreal pageHeight = 200;
    const QList<DocumentPages::Page> pages = allPages(doc, pageHeight);
    QVERIFY(pages.size() > 5);
    const QList<qreal> tops = lineTops(doc);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const DocumentPages::Page &page = pages.at(i);
        QVERIFY(page.bottom - page.top <= pageHeight);
        if (i == 0)
            continue;
        // Pages follow each other with no gap or overlap.
        QCOMPARE(page.top, pages.at(i - 1).bottom);
        const bool atLine = tops.contains(page.top);
        const bool inPicture = page.top - pages.at(i - 1).top == pageHeight;
        QVERIFY2(atLine || inPicture, qPrintable(describe(pages)));
        // The paragraph with text above the page's top and below it is
        // named: its lines above belong to the page before.
        int cutThrough = -1;
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            const QRectF rect = doc.documentLayout()->blockBoundingRect(block);
            const QTextLayout *text = block.layout();
            const QTextLine last = text->lineAt(text->lineCount() - 1);
            // A block counts as cut through only when its first line starts above the page top and
            // its last line ends below it. A page that starts exactly at a paragraph's first line
            // has no split.
            if (rect.top() + text->lineAt(0).y() < page.top
                && rect.top() + last.y() + last.height() > page.top)
                cutThrough = block.blockNumber();
        }
        // An invalid split block means no paragraph is cut, compared as -1.
        QCOMPARE(page.split.isValid() ? page.split.blockNumber() : -1, cutThrough);
    }
    // Each page names the paragraphs that end on it or before it.
    int doneBefore = -1;
    for (const DocumentPages::Page &page : pages) {
        int done = -1;
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            // The 0.01 allows for rounding in the layout's coordinates. Blocks come in order, so
            // the first one ending below the page stops the search.
            if (doc.documentLayout()->blockBoundingRect(block).bottom() > page.bottom + 0.01)
                break;
            done = block.blockNumber();
        }
        QCOMPARE(page.done.isValid() ? page.done.blockNumber() : -1, done);
        // done never goes back from one page to the next.
        QVERIFY(done >= doneBefore);
        doneBefore = done;
    }
    QVERIFY(pages.last().done == doc.lastBlock());
    QCOMPARE(pages.last().bottom, doc.documentLayout()->documentSize().height());
}

void DocumentPagesTest::tableRowStaysTogether()
{
    // A row's cells are laid out side by side: a cut through the row would
    // cut the lines of its taller cell.
    QTextDocument doc;
    doc.setDocumentMargin(0);
    QTextCursor cursor(&doc);
    addLines(cursor, 4, 20);
    cursor.insertBlock();
    QTextTable *table = cursor.insertTable(1, 2);
    QTextCursor left = table->cellAt(0, 0).firstCursorPosition();
    addLines(left, 2, 20);
    QTextCursor right = table->cellAt(0, 1).firstCursorPosition();
    QTextBlockFormat tall;
    tall.setLineHeight(30, QTextBlockFormat::FixedHeight);
    right.setBlockFormat(tall);
    right.insertText(u"a"_qs);
    for (int i = 0; i < 3; ++i) {
        right.insertBlock(tall);
        right.insertText(u"b"_qs);
    }
    doc.setTextWidth(300);
    // The row goes to the next page whole, its borders with it.
    const qreal rowTop = doc.documentLayout()->frameBoundingRect(table).top();
    const QList<DocumentPages::Page> pages = allPages(doc, rowTop + 60);
    QCOMPARE(pages.size(), 2);
    // The second page starts at the table frame's top, so the top border moves with the row.
    QCOMPARE(pages.at(1).top, rowTop);
}

void DocumentPagesTest::tableKeepsItsBottomBorder()
{
    // A page that ends just below a table's bottom border holds the whole
    // table: its last row does not go to the next page.
    QTextDocument doc;
    doc.setDocumentMargin(0);
    QTextCursor cursor(&doc);
    addLines(cursor, 2, 20);
    QTextTable *table = cursor.insertTable(2, 2);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column)
            table->cellAt(row, column).firstCursorPosition().insertText(u"cell"_qs);
    }
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(u"below"_qs);
    doc.setTextWidth(300);
    const QTextBlock lastCell = table->cellAt(1, 1).firstCursorPosition().block();
    // The bottom of the last cell's text: the border must lie between it and the top of the
    // paragraph below.
    const qreal lastText = doc.documentLayout()->blockBoundingRect(lastCell).bottom();
    const qreal below = doc.documentLayout()->blockBoundingRect(doc.lastBlock()).top();
    // The border is the lowest thing drawn between the last row's text and
    // the paragraph below.
    QImage image(300, int(below) + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QAbstractTextDocumentLayout::PaintContext context;
    // A default paint context, drawing the document from its origin.
    doc.documentLayout()->draw(&painter, context);
    painter.end();
    int border = -1;
    // Starting at the rounded-up text bottom skips the cell text's own pixels. The inner loop
    // stops at a row's first non-white pixel but the outer loop goes on, so border ends as the
    // lowest drawn row above the paragraph below.
    for (int y = int(std::ceil(lastText)); y < image.height() && y < below; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                border = y;
                break;
            }
        }
    }
    QVERIFY(border >= 0);
    // A page of border + 1 ends just under the border row, leaving the paragraph below for the
    // second page.
    const QList<DocumentPages::Page> pages = allPages(doc, border + 1);
    QCOMPARE(pages.size(), 2);
    // The first page reaches at least past the border row, so the table's last row and its border
    // stay on it.
    QVERIFY2(pages.at(0).bottom >= border + 1, qPrintable(describe(pages)));
}

void DocumentPagesTest::laysOutOnlyAhead()
{
    // Pages come while most of a long document is not laid out yet.
    QTextDocument doc;
    doc.setDocumentMargin(0);
    QTextCursor cursor(&doc);
    // 20,000 paragraphs of 20 units at 200 units a page make 10 lines a page, hence 2,000 pages.
    addLines(cursor, 20000, 20);
    doc.setTextWidth(300);
    DocumentPages pages(doc, 200);
    DocumentPages::Page page;
    QVERIFY(pages.next(&page));
    // After the first page the last paragraph has no lines yet: neither setTextWidth nor cutting
    // the first page laid it out.
    QCOMPARE(doc.lastBlock().layout()->lineCount(), 0);
    int count = 1;
    while (pages.next(&page))
        ++count;
    QCOMPARE(count, 2000);
    // Draining all pages lays out the whole document, down to its last paragraph.
    QCOMPARE(doc.lastBlock().layout()->lineCount(), 1);
}

QTEST_MAIN(DocumentPagesTest)
#include "DocumentPagesTest.moc"
