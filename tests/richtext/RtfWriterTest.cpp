/*
 * Tests the RTF writer by writing QTextDocuments with writeRtf, checking the bytes for expected
 * control words and escapes, and reading the output back with readRtf. The round-trip checks
 * compare DocumentDump::full of the reread document with that of the original. Their inputs come
 * from hand-built documents, inline RTF strings, sample files in the data directory, and a seeded
 * DocumentGenerator whose random documents cover blocks, lists, tables, nested tables, images and
 * a title. Each generator keeps its own list pointers and image counter, so one instance should
 * fill only one document.
 */
#include "DocumentDump.h"

#include "richtext/DocumentIO.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

using namespace richtext;

namespace {

// Where a font size is given.
enum SizeAt { DefaultFont, Run, RunFont };

// Writes the document, reads the bytes into a fresh document and dumps that. A read failure
// returns a marker string, so the caller's QCOMPARE against the original dump fails instead of
// passing on nothing.
QString readBack(const QTextDocument &doc)
{
    QTextDocument again;
    if (!readRtf(writeRtf(doc), again))
        return QStringLiteral("<not rtf>");
    return DocumentDump::full(again);
}

// Builds documents from a seed, using every format the reader keeps.
class DocumentGenerator
{
public:
    // The seed fixes the whole sequence of draws, so a seed reported by generatedRoundTrip
    // rebuilds the same document.
    explicit DocumentGenerator(quint32 seed)
        : m_random(seed)
    {
    }

    // A new document already holds one block, so the first pass reformats it instead of inserting
    // one; inserting would leave an extra empty paragraph in front. Later table insertions move
    // the cursor past the table, so the following blocks come after it.
    void fill(QTextDocument &doc)
    {
        QTextCursor cursor(&doc);
        const int blocks = pick(1, 8);
        for (int b = 0; b < blocks; ++b) {
            if (b > 0)
                cursor.insertBlock(blockFormat());
            else
                cursor.setBlockFormat(blockFormat());
            if (chance(4))
                addToList(cursor);
            fillBlock(doc, cursor);
            if (chance(6))
                addTable(doc, cursor, chance(3));
        }
        if (chance(3))
            doc.setMetaInformation(QTextDocument::DocumentTitle, text());
    }

private:
    // Both ends are inclusive because bounded excludes its upper limit: pick(1, 8) returns 1 to 8.
    int pick(int low, int high) { return int(m_random.bounded(low, high + 1)); }
    // True when the draw is 0, so chance(4) holds about one time in four.
    bool chance(int oneIn) { return m_random.bounded(oneIn) == 0; }

    // Builds 1 to 4 pieces, with repeats allowed. The pieces mix RTF markup characters,
    // Windows-1252 letters, other scripts, a character outside the BMP, and characters the writer
    // emits as control words, as output_data checks.
    QString text()
    {
        static const QStringList pieces = {u"plain"_qs,  u" "_qs,
                                           u"café"_qs,   u"€"_qs,
                                           u"Жук"_qs,    u"我们"_qs,
                                           u"😀"_qs,      u"\t"_qs,
                                           u"\u2028"_qs, u"\u00a0"_qs,
                                           u"\u00ad"_qs, u"\u2011"_qs,
                                           u"\\{}"_qs,   u"  two spaces"_qs,
                                           u"7"_qs,      u"\u0081"_qs,
                                           u"ß"_qs,      u"“quoted”"_qs};
        QString s;
        const int n = pick(1, 4);
        for (int i = 0; i < n; ++i)
            s += pieces.at(pick(0, int(pieces.size()) - 1));
        return s;
    }

    // Alignment is always set; each other property is set only by chance, so most blocks keep
    // defaults for most of them.
    QTextBlockFormat blockFormat()
    {
        QTextBlockFormat f;
        const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                            Qt::AlignJustify};
        f.setAlignment(alignments[pick(0, 3)]);
        if (chance(2))
            f.setLeftMargin(pick(0, 100));
        if (chance(3))
            f.setRightMargin(pick(0, 50));
        // The indent is kept at or above the negated left margin, so the first line never starts
        // left of zero. With a left margin of 10 and a draw of -20 the indent is -10; with no left
        // margin, leftMargin() is 0 and any negative draw becomes 0.
        if (chance(3))
            f.setTextIndent(qMax<qreal>(pick(-20, 40), -f.leftMargin()));
        if (chance(3))
            f.setTopMargin(pick(0, 20));
        if (chance(3))
            f.setBottomMargin(pick(0, 20));
        // Six outcomes, three of which set a line height, so about half the blocks keep the
        // default spacing.
        switch (pick(0, 5)) {
        case 0: f.setLineHeight(pick(80, 300), QTextBlockFormat::ProportionalHeight); break;
        case 1: f.setLineHeight(pick(10, 40), QTextBlockFormat::FixedHeight); break;
        case 2: f.setLineHeight(pick(10, 40), QTextBlockFormat::MinimumHeight); break;
        default: break;
        }
        if (chance(4)) {
            QList<QTextOption::Tab> tabs;
            const QTextOption::TabType types[] = {QTextOption::LeftTab, QTextOption::RightTab,
                                                  QTextOption::CenterTab};
            for (int i = 1; i <= pick(1, 3); ++i)
                tabs.append(QTextOption::Tab(i * 48, types[pick(0, 2)]));
            f.setTabPositions(tabs);
        }
        if (chance(5))
            f.setHeadingLevel(pick(1, 6));
        if (chance(8))
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        return f;
    }

    QTextCharFormat charFormat()
    {
        QTextCharFormat f;
        static const QStringList families = {u"Arial"_qs, u"Times New Roman"_qs, u"Noto Serif CJK"_qs};
        if (chance(2))
            f.setFontFamilies({families.at(pick(0, 2))});
        if (chance(2))
            f.setFontPointSize(QList<double>{8, 10.5, 12, 20}.at(pick(0, 3)));
        if (chance(3))
            f.setFontWeight(QFont::Bold);
        if (chance(3))
            f.setFontItalic(true);
        if (chance(4)) {
            const QTextCharFormat::UnderlineStyle styles[] = {
                QTextCharFormat::SingleUnderline, QTextCharFormat::DashUnderline,
                QTextCharFormat::DotLine,         QTextCharFormat::DashDotLine,
                QTextCharFormat::DashDotDotLine,  QTextCharFormat::WaveUnderline};
            f.setUnderlineStyle(styles[pick(0, 5)]);
        }
        if (chance(5))
            f.setFontStrikeOut(true);
        if (chance(6))
            f.setVerticalAlignment(chance(2) ? QTextCharFormat::AlignSuperScript
                                             : QTextCharFormat::AlignSubScript);
        if (chance(6))
            f.setFontCapitalization(chance(2) ? QFont::AllUppercase : QFont::SmallCaps);
        static const QList<QColor> colours = {Qt::red, Qt::darkGreen, QColor(1, 2, 3)};
        if (chance(4))
            f.setForeground(colours.at(pick(0, 2)));
        if (chance(5))
            f.setBackground(colours.at(pick(0, 2)));
        // The hrefs hold quotes, an ampersand and backslashes, so the round trip checks that these
        // survive writing.
        if (chance(6)) {
            f.setAnchor(true);
            f.setAnchorHref(
                QList<QString>{u"http://a.example/?q=1&r=\"2\""_qs, u"#here"_qs, u"file:///c:\\dir\\x.txt"_qs}
                    .at(pick(0, 2)));
        }
        return f;
    }

    // Adds 0 to 5 runs, so a block may stay empty. About one run in 12 is an image: a 1 to 5 pixel
    // fill stored as a document resource under a name made unique by m_images, then shown at a
    // drawn size unrelated to its pixel size.
    void fillBlock(QTextDocument &doc, QTextCursor &cursor)
    {
        const int runs = pick(0, 5);
        for (int r = 0; r < runs; ++r) {
            if (chance(12)) {
                QImage image(pick(1, 5), pick(1, 5), QImage::Format_ARGB32);
                image.fill(QColor(pick(0, 255), 0, 0));
                const QString name = QStringLiteral("generated%1").arg(++m_images);
                doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
                QTextImageFormat f;
                f.setName(name);
                f.setWidth(pick(1, 300));
                f.setHeight(pick(1, 300));
                cursor.insertImage(f);
                continue;
            }
            cursor.insertText(text(), charFormat());
        }
    }

    void addToList(QTextCursor &cursor)
    {
        // A first line left of the list's text is where a file puts the
        // label: the text goes at the left indent.
        QTextBlockFormat block = cursor.blockFormat();
        if (block.textIndent() < 0) {
            block.setTextIndent(0);
            cursor.setBlockFormat(block);
        }
        const int which = pick(0, 2);
        // A reference to the slot, so the list created below is stored for later blocks. A reused
        // list gets this block as a further item and continues its numbering.
        QTextList *&list = m_lists[which];
        if (list) {
            list->add(cursor.block());
            return;
        }
        const QTextListFormat::Style styles[] = {QTextListFormat::ListDisc, QTextListFormat::ListDecimal,
                                                 QTextListFormat::ListLowerRoman};
        QTextListFormat f;
        f.setStyle(styles[which]);
        // Indents 1, 2 and 3 give the three lists distinct nesting depths.
        f.setIndent(which + 1);
        if (which == 2) {
            f.setNumberPrefix(QStringLiteral("(§"));
            f.setNumberSuffix(QStringLiteral(")"));
        }
        list = cursor.createList(f);
    }

    // Rows and columns are each drawn from 1 to 3. The cursor is a reference, so after this call
    // the caller's cursor sits in the block after the table.
    void addTable(QTextDocument &doc, QTextCursor &cursor, bool nested)
    {
        QTextTable *table = cursor.insertTable(pick(1, 3), pick(1, 3));
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                cursor = table->cellAt(r, c).firstCursorPosition();
                fillBlock(doc, cursor);
                if (chance(3)) {
                    cursor.insertBlock(blockFormat());
                    fillBlock(doc, cursor);
                }
            }
        }
        if (chance(3))
            table->mergeCells(0, 0, pick(1, table->rows()), pick(1, table->columns()));
        // The inner call passes false, so tables nest at most two deep. The outer cell then gets
        // more text after the inner table.
        if (nested) {
            cursor = table->cellAt(0, 0).lastCursorPosition();
            cursor.insertBlock();
            addTable(doc, cursor, false);
            cursor = table->cellAt(0, 0).lastCursorPosition();
            fillBlock(doc, cursor);
        }
        // One past the table's last position is the block Qt keeps after a table frame, so further
        // text lands outside the table.
        cursor.setPosition(table->lastPosition() + 1);
        fillBlock(doc, cursor);
    }

    QRandomGenerator m_random;
    // One slot per list style, indexed as in addToList; null until that style is first used.
    QTextList *m_lists[3] = {};
    // Counts images so that each resource name differs within a document.
    int m_images = 0;
};

} // namespace

// Each test slot with a _data partner runs once per row added there.
class RtfWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void output_data();
    void output();
    void linesStayShort();
    void fontSizes_data();
    void fontSizes();
    void roundTrip_data();
    void roundTrip();
    void generatedRoundTrip();
    void tableGrowingAfterItsFirstRow();
    void clampedFirstLineWrittenAsRead();
    void listsWritten_data();
    void listsWritten();
    void listsOfQtsLayoutKeepTheirPlace();
};

void RtfWriterTest::output_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("markup characters escaped") << u"a\\b{c}"_qs << QByteArray("a\\\\b\\{c\\}");
    QTest::newRow("windows-1252 as escapes") << u"café €"_qs << QByteArray("caf\\'e9 \\'80");
    QTest::newRow("others as unicode with fallback") << u"Ж😀"_qs << QByteArray("\\u1046?\\u-10179?\\u-8704?");
    QTest::newRow("special characters")
        << u"a\tb\u2028c\u00a0d\u00ade\u2011f"_qs << QByteArray("a\\tab b\\line c\\~d\\-e\\_f");
}

void RtfWriterTest::output()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QTextDocument doc;
    QTextCursor(&doc).insertText(text);
    const QByteArray rtf = writeRtf(doc);
    QVERIFY2(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl"), rtf.constData());
    QVERIFY2(rtf.contains(expected), rtf.constData());
    QVERIFY(rtf.trimmed().endsWith('}'));
}

// A 5000-character run and 500 runs alternating between bold and plain must still give lines of at
// most 260 bytes. The readBack comparison then checks that splitting lines added no characters.
void RtfWriterTest::linesStayShort()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QString(5000, u'x'));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int i = 0; i < 500; ++i)
        cursor.insertText(u"Жé"_qs, i % 2 ? bold : QTextCharFormat());
    for (const QByteArray &line : writeRtf(doc).split('\n'))
        QVERIFY2(line.size() <= 260, line.constData());
    QCOMPARE(readBack(doc), DocumentDump::full(doc));
}

void RtfWriterTest::fontSizes_data()
{
    // A size in points, given to the document as points or as the pixels
    // that it shows on this screen.
    QTest::addColumn<int>("where");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("inPixels");
    QTest::addColumn<QByteArray>("expected");
    // \fs counts half-points, so 8 points gives \fs16 and 10.5 gives \fs21. Rows set in pixels
    // expect the same values as in points, so the writer must turn pixels back into points.
    QTest::newRow("window's font by pixels") << int(DefaultFont) << 8.0 << true << QByteArray("\\fs16 ");
    QTest::newRow("default font by points") << int(DefaultFont) << 10.0 << false << QByteArray("\\fs20 ");
    QTest::newRow("run by points") << int(Run) << 10.5 << false << QByteArray("\\fs21 ");
    QTest::newRow("run by pixels") << int(Run) << 12.0 << true << QByteArray("\\fs24 ");
    QTest::newRow("run by pixels between points") << int(Run) << 10.5 << true << QByteArray("\\fs21 ");
    // Plain text takes the window's font as it is.
    QTest::newRow("run in a font by pixels") << int(RunFont) << 8.0 << true << QByteArray("\\fs16 ");
}

void RtfWriterTest::fontSizes()
{
    QFETCH(int, where);
    QFETCH(double, points);
    QFETCH(bool, inPixels);
    QFETCH(QByteArray, expected);

    // Points to pixels at the screen's logical DPI, rounded: at 96 DPI, 12 points is 16 pixels.
    const int pixels = qRound(points * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 72);
    QFont font(QStringLiteral("Sans"));
    if (inPixels)
        font.setPixelSize(pixels);
    else
        font.setPointSizeF(points);
    QTextDocument doc;
    QTextCharFormat run;
    switch (where) {
    case DefaultFont: doc.setDefaultFont(font); break;
    case Run:
        if (inPixels)
            run.setProperty(QTextFormat::FontPixelSize, pixels);
        else
            run.setFontPointSize(points);
        break;
    // RunFont: the whole font, with its pixel or point size, goes on the run.
    default: run.setFont(font); break;
    }
    QTextCursor(&doc).insertText(QStringLiteral("HHHH"), run);
    const QByteArray rtf = writeRtf(doc);
    // The size must come directly before the text, as the last control word of the run.
    QVERIFY2(rtf.contains(expected + "HHHH"), rtf.constData());
}

void RtfWriterTest::roundTrip_data()
{
    // Files as other writers produce them: reading what we wrote from them
    // gives back the same document.
    QTest::addColumn<QString>("file");
    // QFINDTESTDATA finds each file relative to the test source or binary.
    for (const char *name : {"wordpad.rtf", "word.rtf", "textedit.rtf", "libreoffice.rtf",
                             "libreoffice-export.rtf", "abiword-export.rtf"})
        QTest::newRow(name) << QFINDTESTDATA(QStringLiteral("data/") + QLatin1String(name));
}

// A sample must read to a non-empty document before its written form is compared.
void RtfWriterTest::roundTrip()
{
    QFETCH(QString, file);
    QFile f(file);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
    QTextDocument doc;
    QVERIFY(readRtf(f.readAll(), doc));
    QVERIFY(!doc.isEmpty());
    QCOMPARE(readBack(doc), DocumentDump::full(doc));
}

// Seeds 1 to 300, so every run tests the same documents.
void RtfWriterTest::generatedRoundTrip()
{
    for (quint32 seed = 1; seed <= 300; ++seed) {
        QTextDocument doc;
        DocumentGenerator(seed).fill(doc);
        QTextDocument again;
        QVERIFY(readRtf(writeRtf(doc), again));
        const QStringList actual = DocumentDump::full(again).split(u'\n');
        const QStringList expected = DocumentDump::full(doc).split(u'\n');
        for (qsizetype i = 0; i < qMax(actual.size(), expected.size()); ++i) {
            // On the first differing line, prints the seed and the RTF, then compares a window of
            // up to five lines ending at the difference. QCOMPARE returns from the test when it
            // fails, so only the first difference is reported.
            if (actual.value(i) != expected.value(i)) {
                qWarning().noquote() << "seed" << seed << "\n" << writeRtf(doc);
                // The paragraph that differs, with the lines before it.
                QCOMPARE(actual.mid(qMax(0, i - 4), 5), expected.mid(qMax(0, i - 4), 5));
            }
        }
        // The title is checked separately from the dump comparison.
        QCOMPARE(again.metaInformation(QTextDocument::DocumentTitle),
                 doc.metaInformation(QTextDocument::DocumentTitle));
    }
}

void RtfWriterTest::tableGrowingAfterItsFirstRow()
{
    // Found by the fuzzer: a first row with more cells than \cellx, then a
    // longer row, left column widths undefined.
    QTextDocument doc;
    QVERIFY(readRtf("{\\rtf1\\trowd\\cellx1500\\intbl a\\cell b\\cell\\row"
                    "\\intbl c\\cell d\\cell e\\cell\\row}",
                    doc));
    // The table is the root frame's first child frame.
    auto *table = qobject_cast<QTextTable *>(doc.rootFrame()->childFrames().value(0));
    QVERIFY(table);
    QCOMPARE(table->columns(), 3);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 3);
    // The first column keeps a fixed width from \cellx1500. The third column, which no \cellx
    // covers, is variable.
    QCOMPARE(widths.at(0), QTextLength(QTextLength::FixedLength, 100));
    QCOMPARE(widths.at(2).type(), QTextLength::VariableLength);
    QCOMPARE(readBack(doc), DocumentDump::full(doc));
}

// With \li0, \fi-432 would put the first line left of zero, so the reader stores an indent of 0.
// The writer must still emit \fi-432 as the file had it. The second paragraph has no \pard, so it
// keeps \fi-432 and adds \li288.
void RtfWriterTest::clampedFirstLineWrittenAsRead()
{
    QTextDocument doc;
    QVERIFY(readRtf("{\\rtf1\\li0\\fi-432 heading\\par\\li288 b\\par}", doc));
    QCOMPARE(doc.begin().blockFormat().textIndent(), 0.0);
    const QByteArray rtf = writeRtf(doc);
    QVERIFY2(rtf.contains("\\ql\\fi-432 "), rtf.constData());
    QVERIFY2(rtf.contains("\\ql\\li288\\fi-432 "), rtf.constData());
    QCOMPARE(readBack(doc), DocumentDump::full(doc));
}

void RtfWriterTest::listsWritten_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QByteArrayList>("written");
    // Builds a minimal file: one list, one override for it, and paragraphs "a" and "b" in that
    // list. The level markup and the paragraph's control words vary by row.
    const auto list = [](const char *level, const char *paragraph) {
        return "{\\rtf1{\\*\\listtable{\\list{\\listlevel" + QByteArray(level)
               + "}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\pard\\ls1" + paragraph
               + " a\\par b\\par}";
    };
    QTest::newRow("at the file's indents") << list("\\levelnfc0{\\leveltext\\'02\\'00.;}", "\\li720\\fi-360")
                                           << QByteArrayList{"\\li720\\fi-360 "};
    // With a start of 5, the first item's label is written out as "5." in \listtext.
    QTest::newRow("start number") << list("\\levelnfc0\\levelstartat5{\\leveltext\\'02\\'00.;}", "")
                                  << QByteArrayList{"\\levelstartat5", "{\\listtext 5.\\tab}"};
    QTest::newRow("a style Qt lacks")
        << list("\\levelnfc37\\levelstartat10{\\leveltext\\'02\\'00\\u12289 ?;}", "\\li360\\fi-360")
        << QByteArrayList{"\\levelnfc37", "\\levelstartat10", "{\\listtext \\u21313?\\u12289?\\tab}"};
}

void RtfWriterTest::listsWritten()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QByteArrayList, written);
    QTextDocument doc;
    QVERIFY(readRtf(rtf, doc));
    const QByteArray out = writeRtf(doc);
    for (const QByteArray &piece : written)
        QVERIFY2(out.contains(piece), out.constData());
    QCOMPARE(readBack(doc), DocumentDump::full(doc));
}

void RtfWriterTest::listsOfQtsLayoutKeepTheirPlace()
{
    // A list pasted into the editor has Qt's list indent; written, it goes
    // at the same place as a list at the file's indents.
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextBlockFormat block;
    block.setLeftMargin(10);
    cursor.setBlockFormat(block);
    QTextListFormat format;
    format.setStyle(QTextListFormat::ListDecimal);
    // A block margin of 10 plus list indent 2 must come out as \li1350\fi-360, the same place a
    // list at the file's indents takes.
    format.setIndent(2);
    cursor.createList(format);
    cursor.insertText(u"an item long enough to wrap onto a second line"_qs);
    const QByteArray out = writeRtf(doc);
    QVERIFY2(out.contains("\\li1350\\fi-360 "), out.constData());
    QTextDocument again;
    QVERIFY(readRtf(out, again));
    for (QTextDocument *d : {&doc, &again}) {
        // A width of 150 makes the item wrap. documentSize forces layout, so line positions exist
        // for the comparison.
        d->setTextWidth(150);
        d->documentLayout()->documentSize();
    }
    const QTextLayout *before = doc.begin().layout();
    const QTextLayout *after = again.begin().layout();
    QVERIFY(before->lineCount() > 1);
    QCOMPARE(after->lineCount(), before->lineCount());
    // Adds each line's offset to the block's position, so the first line and the wrapped lines
    // must all start at the same x in both documents.
    for (int i = 0; i < before->lineCount(); ++i)
        QCOMPARE(after->position().x() + after->lineAt(i).x(),
                 before->position().x() + before->lineAt(i).x());
}

// QTEST_MAIN creates the application object that the screen queries in fontSizes need. The moc
// include supplies Q_OBJECT's code for a class declared in this file.
QTEST_MAIN(RtfWriterTest)
#include "RtfWriterTest.moc"
