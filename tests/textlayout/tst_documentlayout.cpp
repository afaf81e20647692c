/*
 * Tests DocumentLayout against Qt's own document layout, and on its own. The builders return
 * Change functions that fill a QTextDocument, so one builder serves both copies of a
 * LayoutComparison, and the data-driven tests pass them around as Change values. matchesQt and
 * editsMatchQt compare paragraph rectangles, pages, hits and caret moves with Qt's layout; the
 * other tests check that only the part an edit touched is laid out again, layout in slices, the
 * signals the layout emits, and the areas it asks to repaint after table edits.
 */
#include "LayoutComparison.h"

#include "richtext/DocumentIO.h"
#include "textlayout/DocumentLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

namespace {

using Change = LayoutComparison::Change;

Change html(const QString &text)
{
    // Sets the HTML afresh on each call, replacing whatever the document held.
    return [text](QTextDocument &doc) { doc.setHtml(text); };
}

Change rtf(const QByteArray &text)
{
    // QVERIFY records a failure of the running test and leaves the lambda when readRtf returns
    // false.
    return [text](QTextDocument &doc) { QVERIFY(richtext::readRtf(text, doc)); };
}

Change paragraphs(int count, const QString &text)
{
    // Each paragraph fills text's %1 with its index, so a count of 3 gives paragraphs ending in 0,
    // 1 and 2; a block separator comes before each paragraph but the first, so no empty paragraph
    // is left at the start.
    return [count, text](QTextDocument &doc) {
        QTextCursor cursor(&doc);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                cursor.insertBlock();
            cursor.insertText(text.arg(i));
        }
    };
}

// The %1 makes each paragraph's text differ from its neighbours'.
const QString words = QStringLiteral(
    "The quick brown fox jumps over the lazy dog while the market report shows growth in every region %1.");

// A paragraph of each format the editor shows.
Change formats()
{
    return [](QTextDocument &doc) {
        QTextCursor cursor(&doc);
        // Each call starts a new block with a fresh format changed only by set, so no paragraph
        // takes on the format of the one before it.
        const auto paragraph = [&](const std::function<void(QTextBlockFormat &)> &set, const QString &text) {
            QTextBlockFormat format;
            set(format);
            cursor.insertBlock(format);
            cursor.insertText(text);
        };
        // The first paragraph keeps the document's default format.
        cursor.insertText(words.arg(0));
        paragraph(
            [](QTextBlockFormat &f) {
                f.setLeftMargin(40);
                f.setRightMargin(30);
            },
            words.arg(1));
        paragraph(
            [](QTextBlockFormat &f) {
                // A negative indent with a left margin gives a hanging first line, starting at 10
                // while the other lines start at 30.
                f.setTextIndent(-20);
                f.setLeftMargin(30);
            },
            words.arg(2));
        paragraph([](QTextBlockFormat &f) { f.setAlignment(Qt::AlignRight); }, words.arg(3));
        paragraph([](QTextBlockFormat &f) { f.setAlignment(Qt::AlignHCenter); }, words.arg(4));
        paragraph([](QTextBlockFormat &f) { f.setAlignment(Qt::AlignJustify); }, words.arg(5));
        paragraph(
            [](QTextBlockFormat &f) {
                f.setTopMargin(12);
                f.setBottomMargin(7);
            },
            words.arg(6));
        // One paragraph for each kind of line height: 150 percent, a fixed 11, at least 30, and 5
        // added between lines.
        paragraph([](QTextBlockFormat &f) { f.setLineHeight(150, QTextBlockFormat::ProportionalHeight); },
                  words.arg(7));
        paragraph([](QTextBlockFormat &f) { f.setLineHeight(11, QTextBlockFormat::FixedHeight); },
                  words.arg(8));
        paragraph([](QTextBlockFormat &f) { f.setLineHeight(30, QTextBlockFormat::MinimumHeight); },
                  words.arg(9));
        paragraph([](QTextBlockFormat &f) { f.setLineHeight(5, QTextBlockFormat::LineDistanceHeight); },
                  words.arg(10));
        paragraph(
            [](QTextBlockFormat &f) {
                // The text has three tabs against two stops, left at 60 and right at 200, so the
                // third tab falls past the set stops.
                f.setTabPositions({QTextOption::Tab(60, QTextOption::LeftTab),
                                   QTextOption::Tab(200, QTextOption::RightTab)});
            },
            QStringLiteral("a\tb\tc\td"));
        paragraph(
            [](QTextBlockFormat &f) {
                // A paragraph with right-to-left direction whose text mixes right-to-left letters
                // with the English words, so its lines hold both directions.
                f.setLayoutDirection(Qt::RightToLeft);
                f.setLeftMargin(20);
            },
            QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd ") + words.arg(11));
        paragraph(
            [](QTextBlockFormat &f) {
                f.setBackground(Qt::yellow);
                // A coloured background under an indent of two levels.
                f.setIndent(2);
            },
            words.arg(12));
        // Two sentences joined into one paragraph whose lines may not break, so at the narrow
        // width the line runs past the width.
        paragraph([](QTextBlockFormat &f) { f.setNonBreakableLines(true); }, words.arg(13) + words.arg(14));
        // An empty paragraph with a default format.
        paragraph([](QTextBlockFormat &) {}, QString());
        // Rules, one of them in the colour its paragraph's background names.
        const auto rule = [](QTextBlockFormat &f) {
            // A default QTextLength as the rule's width; of the three rules, the second takes a
            // red background and the third is half the width on blue beneath text.
            f.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength());
        };
        paragraph(rule, QString());
        paragraph(
            [&rule](QTextBlockFormat &f) {
                rule(f);
                f.setBackground(Qt::red);
            },
            QString());
        paragraph(
            [](QTextBlockFormat &f) {
                f.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                              QTextLength(QTextLength::PercentageLength, 50));
                f.setBackground(Qt::blue);
            },
            words.arg(15));
        paragraph([](QTextBlockFormat &f) { f.setTopMargin(20); },
                  QStringLiteral("line one\u2028line two after a break"));
        QTextCharFormat big;
        big.setFontPointSize(22);
        // The last paragraph mixes point size 22 with the default 10, so its one line is taller
        // than the text around it.
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("mixed "), QTextCharFormat());
        cursor.insertText(QStringLiteral("BIG"), big);
        cursor.insertText(QStringLiteral(" sizes on one line"), QTextCharFormat());
    };
}

Change lists()
{
    return [](QTextDocument &doc) {
        QTextCursor cursor(&doc);
        cursor.insertText(QStringLiteral("before"));
        // Six lists, one per style, with four items each; the indent alternates between 1 and 2
        // through n % 2.
        const QTextListFormat::Style styles[] = {
            QTextListFormat::ListDisc,    QTextListFormat::ListCircle,     QTextListFormat::ListSquare,
            QTextListFormat::ListDecimal, QTextListFormat::ListLowerAlpha, QTextListFormat::ListUpperRoman};
        int n = 0;
        for (const QTextListFormat::Style style : styles) {
            cursor.insertBlock();
            QTextListFormat format;
            format.setStyle(style);
            format.setIndent(1 + n % 2);
            // Decimal labels come out as "(1)", "(2)" and so on.
            if (style == QTextListFormat::ListDecimal) {
                format.setNumberPrefix(QStringLiteral("("));
                format.setNumberSuffix(QStringLiteral(")"));
            }
            QTextList *list = cursor.createList(format);
            for (int i = 0; i < 4; ++i) {
                if (i > 0)
                    cursor.insertBlock();
                cursor.insertText(words.arg(n * 10 + i));
                // Items 2 and 3 of the lower-alpha list: item 2 unchecked, item 3 checked.
                if (style == QTextListFormat::ListLowerAlpha && i > 1) {
                    // Check boxes in place of the labels.
                    QTextBlockFormat marker;
                    marker.setMarker(i == 2 ? QTextBlockFormat::MarkerType::Unchecked
                                            : QTextBlockFormat::MarkerType::Checked);
                    cursor.mergeBlockFormat(marker);
                }
            }
            Q_UNUSED(list)
            ++n;
        }
        // A fresh block format carries no list, so "after" is a plain paragraph.
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(QStringLiteral("after"));
    };
}

Change pictures()
{
    return [](QTextDocument &doc) {
        // A 30 x 20 blue image under the resource name "blue"; the second picture scales it to 60
        // x 50, and the third does too, centred on its line.
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("blue")), image);
        QTextCursor cursor(&doc);
        cursor.insertText(QStringLiteral("a picture "));
        QTextImageFormat format;
        format.setName(QStringLiteral("blue"));
        cursor.insertImage(format);
        cursor.insertText(QStringLiteral(" in a line, one scaled "));
        format.setWidth(60);
        format.setHeight(50);
        cursor.insertImage(format);
        // The alignment is set after the second insertion, so it applies only to the third
        // picture.
        format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        cursor.insertText(QStringLiteral(" and one in the middle "));
        cursor.insertImage(format);
        cursor.insertText(words.arg(1));
        // A name with no resource, in its own paragraph, so both layouts must agree on a picture
        // that cannot be found.
        QTextImageFormat missing;
        missing.setName(QStringLiteral("nowhere"));
        cursor.insertBlock();
        cursor.insertImage(missing);
    };
}

Change frames()
{
    return [](QTextDocument &doc) {
        QTextCursor cursor(&doc);
        cursor.insertText(words.arg(0));
        QTextFrameFormat format;
        format.setBorder(3);
        format.setPadding(5);
        format.setMargin(8);
        format.setBackground(QColor(240, 230, 200));
        // The text typed after insertFrame goes inside the framed area, two paragraphs of it;
        // moving to End leaves the frame, so the last text follows it.
        cursor.insertFrame(format);
        cursor.insertText(words.arg(1));
        cursor.insertBlock();
        cursor.insertText(words.arg(2));
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(words.arg(3));
    };
}

// Frames floated left and right beside paragraphs: narrow ones the lines
// wrap around, one that reaches below the paragraphs beside it, and one as
// wide as the column, which moves the lines after it below it.
Change floats()
{
    return [](QTextDocument &doc) {
        QTextCursor cursor(&doc);
        cursor.insertText(words.arg(0));
        int n = 1;
        // Inserts a frame floated to one side at a percentage of the width, with the given number
        // of paragraphs inside it, and leaves the cursor after it; n numbers the paragraphs across
        // all the floats.
        const auto floating = [&](QTextFrameFormat::Position position, qreal percent, int paragraphs) {
            cursor.insertBlock();
            QTextFrameFormat format;
            format.setPosition(position);
            format.setWidth(QTextLength(QTextLength::PercentageLength, percent));
            format.setBorder(1);
            format.setPadding(3);
            format.setMargin(4);
            QTextFrame *frame = cursor.insertFrame(format);
            for (int i = 0; i < paragraphs; ++i) {
                if (i > 0)
                    cursor.insertBlock();
                cursor.insertText(words.arg(n++));
            }
            // The cursor moves just past the frame's last position, back into the surrounding
            // text, so what comes next is beside or below the float.
            cursor = frame->lastCursorPosition();
            cursor.movePosition(QTextCursor::NextCharacter);
        };
        // A left float 40 percent wide holding one paragraph, then a paragraph of two sentences
        // that wraps beside it.
        floating(QTextFrameFormat::FloatLeft, 40, 1);
        cursor.insertText(words.arg(n) + words.arg(n + 1));
        n += 2;
        // The right float's four paragraphs reach below the single paragraph beside it.
        floating(QTextFrameFormat::FloatRight, 30, 4);
        cursor.insertText(words.arg(n++));
        // A float as wide as the column, which leaves no room beside it, so the next paragraphs go
        // below it.
        floating(QTextFrameFormat::FloatLeft, 100, 2);
        cursor.insertBlock();
        cursor.insertText(words.arg(n) + words.arg(n + 1));
        n += 2;
        cursor.insertBlock();
        cursor.insertText(words.arg(n++));
        cursor.insertBlock();
        cursor.insertText(words.arg(n++));
    };
}

// Frames with margins, a border and padding inside table cells, one as
// wide as its cell, one narrower.
Change framesInCells()
{
    return [](QTextDocument &doc) {
        QTextCursor cursor(&doc);
        cursor.insertText(words.arg(0));
        QTextTableFormat tableFormat;
        tableFormat.setBorder(1);
        tableFormat.setCellPadding(3);
        // A bordered 2 x 2 table with padding in its cells.
        QTextTable *table = cursor.insertTable(2, 2, tableFormat);
        QTextFrameFormat format;
        format.setBorder(2);
        format.setPadding(4);
        format.setMargin(3);
        format.setBackground(QColor(220, 240, 220));
        QTextCursor cell = table->cellAt(0, 0).firstCursorPosition();
        cell.insertText(words.arg(1));
        // In cell 0,0 a frame follows text, holds text of its own, and more of the cell's text
        // follows it.
        QTextFrame *frame = cell.insertFrame(format);
        cell.insertText(words.arg(2));
        cell = frame->lastCursorPosition();
        cell.movePosition(QTextCursor::NextCharacter);
        cell.insertText(words.arg(3));
        table->cellAt(1, 1).firstCursorPosition().insertText(words.arg(4));
        // The same frame format made 60 percent of its cell's width, in cell 1,0, with one
        // paragraph inside.
        format.setWidth(QTextLength(QTextLength::PercentageLength, 60));
        table->cellAt(1, 0).firstCursorPosition().insertFrame(format)->firstCursorPosition().insertText(
            words.arg(5));
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(words.arg(6));
    };
}

// Cells whose paragraphs have gaps between them.
const QString htmlCellGaps =
    QStringLiteral("<table border=1 cellpadding=2><tr><td><p style='margin-top:12px'>first</p>"
                   "<p style='margin-top:12px'>second</p><p style='margin-top:12px'>third</p></td>"
                   "<td>beside<br>on<br>several<br>lines<br>down<br>to here</td></tr></table><p>after</p>");

// Letters a to z over and over with no spaces, so the word has nowhere to break: a length of 30
// ends in "xyzabcd".
QString longWord(int length)
{
    QString word;
    word.reserve(length);
    for (int i = 0; i < length; ++i)
        word += QChar(u'a' + i % 26);
    return word;
}

// Reader-style tables: borders collapsed to a one-pixel grid, fixed
// widths, merged cells and a nested table.
const QByteArray readerTables = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}
\pard first paragraph\par
\trowd\cellx2000\cellx4000\cellx6000
\pard\intbl one\cell two words here\cell three\cell\row
\trowd\clmgf\cellx2000\clmrg\cellx4000\cellx6000
\pard\intbl merged across two columns\cell\cell last\cell\row
\trowd\clvmgf\cellx2000\cellx4000\cellx6000
\pard\intbl down\cell a\cell b\cell\row
\trowd\clvmrg\cellx2000\cellx4000\cellx6000
\pard\intbl\cell c\par second paragraph in a cell\cell d\cell\row
\pard between\par
\trowd\cellx3000\cellx6000
\pard\intbl outer\cell
\pard\intbl\itap2 inner one\nestcell inner two\nestcell{\*\nesttableprops\trowd\cellx1000\cellx2000\nestrow}
\pard\intbl after inner\cell\row
\pard last paragraph\par})";

// Tables with spacing, padding, a coloured cell, a span across both columns, middle and bottom
// cell alignment, percentage widths, collapsed and per-side borders, right and centred placement,
// and empty paragraphs next to tables.
const QString htmlTables = QStringLiteral(
    "<p>top</p>"
    "<table border=2 cellspacing=3 cellpadding=4><tr><td>plain border</td><td bgcolor=#ddeeff>blue</td></tr>"
    "<tr><td colspan=2 align=center>across</td></tr><tr><td valign=middle>a<br>b<br>c</td>"
    "<td valign=bottom>low</td></tr></table>"
    "<table width=80% border=1><tr><td width=30%>thirty</td><td>rest of the width, variable</td></tr></table>"
    "<table style='border-collapse:collapse' border=1><tr><td style='border: 3px solid red'>red</td>"
    "<td>plain</td></tr><tr><td>x</td><td style='border-bottom: 2px dashed green'>y</td></tr></table>"
    "<table align=right border=1><tr><td>right</td></tr></table>"
    "<table align=center border=1><tr><td>centred</td></tr></table>"
    "<p></p><table border=1><tr><td>after an empty paragraph</td></tr></table><p></p><p>end</p>");

// Tables in cells, three deep, with widths of their own (which a table in
// a cell does not get), alignments, collapsed borders, paragraphs after
// them in their cells, and a cell's paragraph with a gap above it.
const QString htmlNestedTables = QStringLiteral(
    "<table border=1 cellpadding=3><tr>"
    "<td>outer text<table width=60% border=2 cellspacing=4><tr><td>inner a</td>"
    "<td>inner b with some more words</td></tr></table></td>"
    "<td><table width=120 height=200 border=1><tr><td>fixed inner"
    "<table border=1 style='border-collapse:collapse'><tr><td>deepest</td><td>third level</td></tr>"
    "</table></td></tr></table>after the inner table"
    "<p style='margin-top:24px'>spaced paragraph</p><p>and one more</p></td></tr>"
    "<tr><td colspan=2><table border=1 align=right><tr><td>right aligned inner</td></tr></table></td></tr>"
    "</table><p>end</p>");

// A named builder; each gives two rows of matchesQt, one per width.
struct Layouts
{
    QString name;
    Change build;
};

} // namespace

// Lets Change values pass through QTest's data columns.
Q_DECLARE_METATYPE(Change)

class TestDocumentLayout : public QObject
{
    Q_OBJECT

private slots:
    void matchesQt_data();
    void matchesQt();
    void editsMatchQt_data();
    void editsMatchQt();
    void selectionAndCaretMatchQt();
    void floatsReachIntoAClip();
    void editLaysOutOnlyWhatItTouched();
    void longWordInLinearTime();
    void backgroundCompletesTheLayout();
    void signalsFollowTheLayout();
    void tableEditRepaintsItsRows();
    void bordersFollowFormats_data();
    void bordersFollowFormats();
    void columnsSizedAnewRepaintTheTable();
};

void TestDocumentLayout::matchesQt_data()
{
    // Each document is laid out at a narrow 130 and a wide 520, and the rows are tagged such as
    // "lists at 130".
    QTest::addColumn<Change>("build");
    QTest::addColumn<qreal>("width");
    const std::vector<Layouts> documents = {
        {QStringLiteral("empty"), [](QTextDocument &) {}},
        {QStringLiteral("paragraphs"), paragraphs(40, words)},
        {QStringLiteral("formats"), formats()},
        {QStringLiteral("lists"), lists()},
        {QStringLiteral("pictures"), pictures()},
        {QStringLiteral("frames"), frames()},
        {QStringLiteral("floats"), floats()},
        {QStringLiteral("frames in cells"), framesInCells()},
        {QStringLiteral("gaps in cells"), html(htmlCellGaps)},
        {QStringLiteral("reader tables"), rtf(readerTables)},
        {QStringLiteral("html tables"), html(htmlTables)},
        {QStringLiteral("nested tables"), html(htmlNestedTables)},
        {QStringLiteral("long word"),
         paragraphs(2, QStringLiteral("start ") + longWord(6000) + QStringLiteral(" end %1"))},
    };
    // The 6000-letter word is wider than both widths, so it must be broken in the middle of the
    // word.
    for (const Layouts &d : documents) {
        for (const qreal width : {130.0, 520.0})
            QTest::addRow("%s at %g", qPrintable(d.name), width) << d.build << width;
    }
}

// The page, the paragraphs' places, hits and caret moves are those of Qt's
// own layout.
void TestDocumentLayout::matchesQt()
{
    QFETCH(Change, build);
    QFETCH(qreal, width);
    LayoutComparison pair(build, width);
    // The tag with dashes for spaces names the images kept when pages differ.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
    // The rectangles are checked before the pages, so a failing case reports the plainer
    // difference first.
    QCOMPARE(pair.compareBlocks(), QString());
    QCOMPARE(pair.comparePages(name), QString());
    // Hits are tested every 7 pixels, inside and just outside the page.
    QCOMPARE(pair.compareHits(7), QString());
    QCOMPARE(pair.compareCursorMoves(), QString());
}

void TestDocumentLayout::editsMatchQt_data()
{
    QTest::addColumn<Change>("build");
    QTest::addColumn<Change>("edit");
    // Makes an edit at a position, clamped to the last cursor position so that a position past the
    // end of a short document lands at its end.
    const auto at = [](int position, const std::function<void(QTextCursor &)> &act) {
        return Change([position, act](QTextDocument &doc) {
            QTextCursor cursor(&doc);
            cursor.setPosition(qMin(position, doc.characterCount() - 1));
            act(cursor);
        });
    };
    // 200 paragraphs, built in each copy through the same builder.
    const Change many = paragraphs(200, words);
    QTest::newRow("typing") << many
                            << at(300, [](QTextCursor &c) { c.insertText(QStringLiteral("typed ")); });
    QTest::newRow("line break") << many << at(300, [](QTextCursor &c) { c.insertBlock(); });
    QTest::newRow("joining paragraphs") << many << at(106, [](QTextCursor &c) { c.deletePreviousChar(); });
    // Removes the text from 500 to 5000 in one step, across many paragraphs.
    QTest::newRow("removing paragraphs") << many << at(500, [](QTextCursor &c) {
        c.setPosition(5000, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    });
    // Pastes a fragment holding a paragraph, a table and a paragraph into the middle of the text.
    QTest::newRow("pasting a table") << many << at(700, [](QTextCursor &c) {
        c.insertFragment(QTextDocumentFragment::fromHtml(
            QStringLiteral("<p>x</p><table border=1><tr><td>a</td><td>b</td></tr></table><p>y</p>")));
    });
    // Merges right alignment and a top margin of 15 into one paragraph's format, which moves the
    // paragraphs below it.
    QTest::newRow("a paragraph's format") << many << at(2000, [](QTextCursor &c) {
        QTextBlockFormat format;
        format.setAlignment(Qt::AlignRight);
        format.setTopMargin(15);
        c.mergeBlockFormat(format);
    });
    // Adds an item after the end of the block at 200 in the lists document.
    QTest::newRow("growing a list") << lists() << at(200, [](QTextCursor &c) {
        c.movePosition(QTextCursor::EndOfBlock);
        c.insertBlock();
        c.insertText(QStringLiteral("new item"));
    });
    QTest::newRow("typing in a cell") << rtf(readerTables) << Change([](QTextDocument &doc) {
        // find selects what it matched, so insertText replaces "two words" with the longer text.
        QTextCursor cursor = doc.find(QStringLiteral("two words"));
        cursor.insertText(QStringLiteral("a much longer text that wraps in its narrow cell"));
    });
    QTest::newRow("a new row") << rtf(readerTables) << Change([](QTextDocument &doc) {
        QTextCursor cursor = doc.find(QStringLiteral("three"));
        // insertRows(1, 2) adds two rows before row 1 of the table holding "three".
        cursor.currentTable()->insertRows(1, 2);
    });
    QTest::newRow("removing a table") << rtf(readerTables) << Change([](QTextDocument &doc) {
        QTextCursor cursor = doc.find(QStringLiteral("outer"));
        QTextTable *table = cursor.currentTable();
        // Selects from one position before the table's first position to one after its last, so
        // the removal takes the table as a whole.
        cursor.setPosition(table->firstPosition() - 1);
        cursor.setPosition(table->lastPosition() + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
    QTest::newRow("typing in a nested cell") << rtf(readerTables) << Change([](QTextDocument &doc) {
        // The inner table's cell widens, which may change the outer table's columns too.
        QTextCursor cursor = doc.find(QStringLiteral("inner two"));
        cursor.insertText(QStringLiteral("wider text in the inner table's cell"));
    });
}

// After an edit, laid out again only where it changed, the page is still
// the one Qt's layout makes of the edited document.
void TestDocumentLayout::editsMatchQt()
{
    QFETCH(Change, build);
    QFETCH(Change, edit);
    // Both copies are built at width 300.
    LayoutComparison pair(build, 300);
    // Both layouts are finished before the edit; Qt's documentSize is called only for its effect
    // of laying out, so the edit is handled as a change to a finished layout.
    pair.layout().layoutAll();
    pair.qt().documentLayout()->documentSize();
    pair.change(edit);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
    QCOMPARE(pair.compareBlocks(), QString());
    QCOMPARE(pair.comparePages(name), QString());
    // Hits every 11 pixels are enough here, as the pages and rectangles are checked too.
    QCOMPARE(pair.compareHits(11), QString());
}

// A selection across paragraphs, lists and a table, and the caret, are
// drawn as Qt's layout draws them.
void TestDocumentLayout::selectionAndCaretMatchQt()
{
    LayoutComparison pair(
        [](QTextDocument &doc) {
            // The lists and the HTML tables come first, so the selections below cross paragraphs,
            // lists and tables.
            lists()(doc);
            QTextCursor cursor(&doc);
            cursor.movePosition(QTextCursor::End);
            cursor.insertHtml(htmlTables);
            // A picture too wide to follow the text on its line starts the
            // next line, and the caret before it is as tall as that line.
            QImage wide(380, 60, QImage::Format_RGB32);
            wide.fill(Qt::darkGreen);
            doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("wide.png")), wide);
            cursor.insertBlock();
            cursor.insertText(QStringLiteral("text before a wide picture"));
            QTextImageFormat picture;
            picture.setName(QStringLiteral("wide.png"));
            cursor.insertImage(picture);
        },
        400);
    // end is the last cursor position, after the picture; picture is the position just before it,
    // as the picture takes one character.
    const int end = pair.qt().characterCount() - 1;
    const int picture = end - 1;
    // (30,30) is a bare caret; (5,200) has the caret before its anchor, (end-20,100) after it;
    // (end,0) selects the whole document; (picture,picture) is the caret before the wide picture.
    for (const auto &[cursor, anchor] :
         {std::pair{30, 30}, {5, 200}, {end - 20, 100}, {end, 0}, {picture, picture}}) {
        QCOMPARE(pair.comparePages(QStringLiteral("selection-%1-%2").arg(cursor).arg(anchor), cursor, anchor),
                 QString());
    }
}

// A float whose top is above the clip still shows where it reaches into
// it: drawn in bands, the page is the page drawn whole.
void TestDocumentLayout::floatsReachIntoAClip()
{
    // The floats document is laid out at 520.
    LayoutComparison pair(floats(), 520);
    pair.layout().layoutAll();
    // The size is rounded to whole pixels, and both pictures use it.
    const QSize size = pair.qt().documentLayout()->documentSize().toSize();
    const QImage whole = LayoutComparison::page(pair.ours(), size, -1, -1);
    QImage bands(size, QImage::Format_RGB32);
    bands.fill(Qt::white);
    QPainter painter(&bands);
    // Bands 25 pixels high, each drawn with both the painter's clip and the context's clip set to
    // it, so a float that starts in an earlier band must still paint its part in the later ones.
    for (int top = 0; top < size.height(); top += 25) {
        const QRect band(0, top, size.width(), 25);
        painter.save();
        painter.setClipRect(band);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = band;
        context.palette = QGuiApplication::palette();
        pair.layout().draw(&painter, context);
        painter.restore();
    }
    painter.end();
    // The banded picture must equal the picture drawn whole, pixel for pixel.
    QVERIFY(bands == whole);
}

// Typing near the top of a long document lays out the paragraph typed in
// and its neighbours, not the paragraphs below, which keep their estimated
// heights until they are shown.
void TestDocumentLayout::editLaysOutOnlyWhatItTouched()
{
    QTextDocument doc;
    // 20000 paragraphs, far more than the 300 pixels drawn below.
    paragraphs(20000, words)(doc);
    auto *layout = new DocumentLayout(&doc);
    doc.setDocumentLayout(layout);
    doc.setTextWidth(400);
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, 0, 400, 300);
    // Drawing the top 300 pixels lays out the paragraphs shown there: block 3 has lines, while
    // block 100, well below the clip, has none.
    layout->draw(&painter, context);
    QVERIFY(doc.findBlockByNumber(3).layout()->lineCount() > 0);
    QCOMPARE(doc.findBlockByNumber(100).layout()->lineCount(), 0);

    QTextCursor cursor(doc.findBlockByNumber(2));
    // Typing in paragraph 2 and splitting it must leave the paragraphs far below still not laid
    // out.
    cursor.insertText(QStringLiteral("typed "));
    cursor.insertBlock();
    QCOMPARE(doc.findBlockByNumber(100).layout()->lineCount(), 0);
    QCOMPARE(doc.lastBlock().layout()->lineCount(), 0);
    // Placing the last paragraph lays out only it.
    QVERIFY(layout->blockBoundingRect(doc.lastBlock()).isValid());
    QCOMPARE(doc.findBlockByNumber(10000).layout()->lineCount(), 0);
}

// A word of a million characters is broken into lines at the page width
// without searching for its end again on every line.
void TestDocumentLayout::longWordInLinearTime()
{
    QTextDocument doc;
    // One paragraph of a million letters with no break, at width 600.
    doc.setPlainText(longWord(1000000));
    auto *layout = new DocumentLayout(&doc);
    doc.setDocumentLayout(layout);
    doc.setTextWidth(600);
    const QRectF rect = layout->blockBoundingRect(doc.firstBlock());
    // More than 1000 lines, none of them wider than the page, show that the word was broken at the
    // width.
    QVERIFY(doc.firstBlock().layout()->lineCount() > 1000);
    QVERIFY(rect.width() <= 600);
}

// Laid out in slices, the document ends with the size Qt's layout gives it.
void TestDocumentLayout::backgroundCompletesTheLayout()
{
    LayoutComparison pair(
        [](QTextDocument &doc) {
            paragraphs(3000, words)(doc);
            QTextCursor cursor(&doc);
            cursor.movePosition(QTextCursor::End);
            cursor.insertHtml(htmlTables);
        },
        300);
    DocumentLayout &layout = pair.layout();
    // With 3000 paragraphs and the tables, the layout is not complete when it is first installed.
    QVERIFY(!layout.isComplete());
    int slices = 0;
    // layoutStep returns true once the layout is complete; counting the false returns shows the
    // work was spread over more than one slice.
    while (!layout.layoutStep(2))
        ++slices;
    QVERIFY(slices > 1);
    QVERIFY(layout.isComplete());
    // The size after the slices is the size Qt's layout gives the same document.
    QCOMPARE(layout.documentSize(), pair.qt().documentLayout()->documentSize());
}

// The size is reported as it changes, and an edit asks to repaint what it
// changed.
void TestDocumentLayout::signalsFollowTheLayout()
{
    QTextDocument doc;
    paragraphs(5, words)(doc);
    auto *layout = new DocumentLayout(&doc);
    doc.setDocumentLayout(layout);
    // The spies are attached before the width is set, so the size changes caused by the first
    // layout are caught.
    QSignalSpy sizes(layout, &QAbstractTextDocumentLayout::documentSizeChanged);
    QSignalSpy updates(layout, &QAbstractTextDocumentLayout::update);
    doc.setTextWidth(300);
    layout->layoutAll();
    QVERIFY(!sizes.isEmpty());
    // The last size reported is the size the layout ends with.
    QCOMPARE(sizes.last().at(0).toSizeF(), layout->documentSize());
    sizes.clear();
    updates.clear();

    QTextCursor cursor(doc.findBlockByNumber(2));
    cursor.insertText(QStringLiteral("x"));
    // Typing one letter is expected to leave the size alone and to ask for a single repaint that
    // covers paragraph 2 at x = 10 and ends above paragraph 4.
    QVERIFY(sizes.isEmpty());
    QCOMPARE(updates.size(), 1);
    const QRectF changed = updates.last().at(0).toRectF();
    const QRectF block = layout->blockBoundingRect(doc.findBlockByNumber(2));
    QVERIFY(changed.contains(QPointF(10, block.center().y())));
    QVERIFY(changed.bottom() < layout->blockBoundingRect(doc.findBlockByNumber(4)).top());

    // A new paragraph makes the document taller: one size signal, and a repaint that reaches below
    // the new height.
    cursor.insertBlock();
    QCOMPARE(sizes.size(), 1);
    QVERIFY(updates.last().at(0).toRectF().bottom() > layout->documentSize().height());
}

// A cell that grows inside rows a merged cell holds to their height moves
// the row below it and the border between them, not the table's height.
void TestDocumentLayout::tableEditRepaintsItsRows()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextTableFormat format;
    format.setBorder(1);
    QTextTable *table = cursor.insertTable(2, 2, format);
    // Column 0 is merged over both rows, so its eight lines set the height of the two rows
    // together.
    table->mergeCells(0, 0, 2, 1);
    // insertText turns each \n into a paragraph break, so the merged cell holds eight paragraphs.
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("a"));
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("b"));
    auto *layout = new DocumentLayout(&doc);
    doc.setDocumentLayout(layout);
    doc.setTextWidth(300);
    layout->layoutAll();
    const QTextBlock below = table->cellAt(1, 1).firstCursorPosition().block();
    const QRectF before = layout->blockBoundingRect(below);
    const qreal height = layout->documentSize().height();
    QSignalSpy updates(layout, &QAbstractTextDocumentLayout::update);

    // A second line in cell 0,1 pushes cell 1,1 down within the height the merged cell already
    // gives both rows, so the document's height must stay the same.
    table->cellAt(0, 1).lastCursorPosition().insertText(QStringLiteral("\nmore"));
    QCOMPARE(layout->documentSize().height(), height);
    const QRectF after = layout->blockBoundingRect(below);
    QVERIFY(after.top() > before.top());
    QRectF repainted;
    // The union of all repaint requests made by the edit.
    for (const QList<QVariant> &update : updates)
        repainted |= update.at(0).toRectF();
    // Both the place just above the moved cell's old top, where the border between the rows was,
    // and its new bottom must be repainted.
    QVERIFY(repainted.contains(QPointF(after.center().x(), before.top() - 1)));
    QVERIFY(repainted.contains(QPointF(after.center().x(), after.bottom())));
}

void TestDocumentLayout::bordersFollowFormats_data()
{
    QTest::addColumn<Change>("edit");
    // Picks the root frame's child frame at index and casts it to a table; in htmlTables these are
    // the tables in order, 0 the spaced one, 1 the one 80 percent wide, 2 the collapsed one.
    const auto table = [](int index, const std::function<void(QTextTable *)> &act) {
        return Change([index, act](QTextDocument &doc) {
            QList<QTextFrame *> frames = doc.rootFrame()->childFrames();
            act(qobject_cast<QTextTable *>(frames.at(index)));
        });
    };
    // Gives cell 1,0 of the collapsed table a blue solid top border 4 wide and no right border.
    QTest::newRow("a cell's own border") << table(2, [](QTextTable *t) {
        QTextTableCellFormat format = t->cellAt(1, 0).format().toTableCellFormat();
        format.setTopBorder(4);
        format.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setTopBorderBrush(Qt::blue);
        format.setRightBorderStyle(QTextFrameFormat::BorderStyle_None);
        t->cellAt(1, 0).setFormat(format);
    });
    // Makes the second table's border 3 wide, dark green and collapsed.
    QTest::newRow("the table's border") << table(1, [](QTextTable *t) {
        QTextTableFormat format = t->format();
        format.setBorder(3);
        format.setBorderBrush(Qt::darkGreen);
        format.setBorderCollapse(true);
        t->setFormat(format);
    });
    QTest::newRow("cells merged") << table(0, [](QTextTable *t) { t->mergeCells(0, 0, 2, 1); });
    QTest::newRow("a row taken away") << table(2, [](QTextTable *t) { t->removeRows(0, 1); });
    QTest::newRow("the last row taken away") << table(2, [](QTextTable *t) { t->removeRows(1, 1); });
    // Typing, a new paragraph, then two deletions that take back the paragraph break and the last
    // letter typed, so the cell's height grows and shrinks again.
    QTest::newRow("typing in a cell") << table(2, [](QTextTable *t) {
        QTextCursor cursor = t->cellAt(0, 1).firstCursorPosition();
        cursor.insertText(QStringLiteral("text that wraps to more lines in its cell"));
        cursor.insertBlock();
        cursor.deletePreviousChar();
        cursor.deletePreviousChar();
    });
}

// What tables' borders draw is kept between paints: after a change to a
// table's cells or formats, its borders are drawn as they now are.
void TestDocumentLayout::bordersFollowFormats()
{
    QFETCH(Change, edit);
    LayoutComparison pair(html(htmlTables), 300);
    const QString name =
        QStringLiteral("borders-") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
    // The untouched page is compared first, so a difference found after the change comes from the
    // change.
    QCOMPARE(pair.comparePages(name + QStringLiteral("-before")), QString());
    pair.change(edit);
    QCOMPARE(pair.comparePages(name), QString());
}

// A word that widens its column moves the cells of every row.
void TestDocumentLayout::columnsSizedAnewRepaintTheTable()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextTableFormat format;
    format.setBorder(1);
    // A variable width sizes the columns to their content, so longer text in cell 1,0 widens
    // column 0 and moves column 1 to the right.
    format.setWidth(QTextLength(QTextLength::VariableLength, 0));
    QTextTable *table = cursor.insertTable(2, 2, format);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("a"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("b"));
    table->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("c"));
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("d"));
    auto *layout = new DocumentLayout(&doc);
    doc.setDocumentLayout(layout);
    doc.setTextWidth(300);
    layout->layoutAll();
    const QTextBlock above = table->cellAt(0, 1).firstCursorPosition().block();
    const QRectF before = layout->blockBoundingRect(above);
    const qreal height = layout->documentSize().height();
    QSignalSpy updates(layout, &QAbstractTextDocumentLayout::update);

    // One word more in cell 1,0 widens the first column without adding a line, so the height must
    // not change.
    table->cellAt(1, 0).lastCursorPosition().insertText(QStringLiteral("widening"));
    QCOMPARE(layout->documentSize().height(), height);
    const QRectF after = layout->blockBoundingRect(above);
    QVERIFY(after.left() > before.left());
    QRectF repainted;
    for (const QList<QVariant> &update : updates)
        repainted |= update.at(0).toRectF();
    // Both the old and the new place of cell 0,1 must be repainted, so the cell is not left drawn
    // where it was.
    QVERIFY(repainted.contains(before.center()));
    QVERIFY(repainted.contains(after.center()));
}

QTEST_MAIN(TestDocumentLayout)
#include "tst_documentlayout.moc"
