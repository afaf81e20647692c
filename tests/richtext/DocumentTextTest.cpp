/*
 * Checks documentText, which writes a document as plain text with its list labels, and listLabel
 * against the labels Qt's QTextList shows. A list item comes out as its label, a tab and its text,
 * with each level below the first indented by one more tab. Other paragraphs come out as
 * toPlainText gives them. Most documents are read from RTF with readRtf, so these rows also cover
 * how the reader turns RTF lists into QTextLists.
 */
#include "richtext/DocumentText.h"
#include "richtext/DocumentIO.h"
#include "richtext/ListLabel.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace richtext;

namespace {

// An RTF list table shared by the first two text rows: three lists, used in the body through the
// overrides \ls1, \ls2 and \ls3.
const QByteArray listTable =
    "{\\*\\listtable"
    "{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}"
    "{\\listlevel\\levelnfc0{\\leveltext\\'04\\'00.\\'01.;}{\\levelnumbers\\'01\\'03;}}"
    "{\\listlevel\\levelnfc0{\\leveltext\\'06\\'00.\\'01.\\'02.;}{\\levelnumbers\\'01\\'03\\'05;}}"
    "\\listid1}"
    "{\\list{\\listlevel\\levelnfc4{\\leveltext\\'02\\'00);}}"
    "{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}\\listid2}"
    "{\\list{\\listlevel\\levelnfc2{\\leveltext\\'05Art.\\'00;}}\\listid3}}"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}"
    "{\\listoverride\\listid3\\ls3}}";

} // namespace

class DocumentTextTest : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void otherwiseAsPlainText();
    void exportsOfOtherPrograms_data();
    void exportsOfOtherPrograms();
    void labelsAsTheEditorShowsThem_data();
    void labelsAsTheEditorShowsThem();
};

void DocumentTextTest::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    // Each level's number is built from the numbers of the levels above it. After e moves level 0
    // on to 2, the deeper f begins again at 2.1.
    QTest::newRow("levels numbered from the levels above")
        << QByteArray("{\\rtf1" + listTable
                      + "\\pard\\ls1 a\\par\\ilvl1 b\\par\\ilvl2 c\\par\\ilvl2 d\\par"
                        "\\ilvl0 e\\par\\ilvl1 f\\par\\pard g\\par}")
        << u"1.\ta\n\t1.1.\tb\n\t\t1.1.1.\tc\n\t\t1.1.2.\td\n2.\te\n\t2.1.\tf\ng"_qs;
    // List 2's levels carry their own prefix and suffix text, and its bullet level gives the same
    // character for every item. List 3 puts its text before a roman number.
    QTest::newRow("own prefix and suffix")
        << QByteArray("{\\rtf1" + listTable
                      + "\\pard\\ls2 a\\par b\\par\\ilvl1 c\\par\\ilvl0 d\\par"
                        "\\pard\\ls3 e\\par f\\par}")
        << u"a)\ta\nb)\tb\n\t\u2022\tc\nc)\td\nArt.i\te\nArt.ii\tf"_qs;
    // Old-style \pn numbering: \pntxtb and \pntxta give the text before and after the number, and
    // a new \pn after \pard starts another list.
    QTest::newRow("old style numbers")
        << QByteArray("{\\rtf1{\\*\\pn\\pnlvlbody\\pndec{\\pntxtb (}{\\pntxta )}}a\\par b\\par"
                      "\\pard{\\*\\pn\\pnlvlbody\\pnucltr{\\pntxta .}}c\\par"
                      "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb \\'b7}}d\\par}")
        << u"(1)\ta\n(2)\tb\nA.\tc\n\u2022\td"_qs;
    // A small PNG written into \pict as hex. The picture adds no characters between a and b.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(2, 2, QImage::Format_RGB32).save(&buffer, "PNG");
    QTest::newRow("pictures give nothing")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip " + png.toHex() + "}b\\par}") << u"ab"_qs;
}

void DocumentTextTest::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument doc;
    QVERIFY(readRtf(rtf, doc));
    QCOMPARE(documentText(doc), expected);
}

void DocumentTextTest::otherwiseAsPlainText()
{
    QTextDocument doc;
    // \line, \~, a table row with an empty cell and an empty last paragraph, all without lists.
    QVERIFY(readRtf("{\\rtf1 x\\line y\\~z\\par\\trowd\\cellx1\\cellx2\\intbl c1\\cell\\cell\\row"
                    "\\pard after\\par\\par}",
                    doc));
    QCOMPARE(documentText(doc), doc.toPlainText());
    // The non-breaking space comes out as a plain space and the cell ends its own line, as in
    // toPlainText.
    QVERIFY(documentText(doc).contains(u"y z\nc1\n"_qs));
}

void DocumentTextTest::exportsOfOtherPrograms_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("libreoffice") << u"libreoffice-export.rtf"_qs;
    QTest::newRow("abiword") << u"abiword-export.rtf"_qs;
}

void DocumentTextTest::exportsOfOtherPrograms()
{
    // Both written from data/source/export.html.
    QFETCH(QString, file);
    // QFINDTESTDATA looks for the file relative to the test's source and binary.
    QFile f(QFINDTESTDATA(u"data/"_qs + file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QTextDocument doc;
    QVERIFY(readRtf(f.readAll(), doc));
    QStringList lines = documentText(doc).split(u'\n');
    // Only paragraphs with text are compared: empty ones are left out.
    lines.removeAll(QString());
    const QStringList expected = {
        u"Report title"_qs,
        u"Plain text with bold, italic and underlined words, and a link to a page."_qs,
        u"Русский текст: Съешь же ещё этих мягких французских булок."_qs,
        u"中文文本：我能吞下玻璃而不伤身体。日本語：私はガラスを食べられます。"_qs,
        u"\u2022\tFirst bullet"_qs,
        u"\u2022\tSecond bullet"_qs,
        u"\t\u2022\tNested bullet"_qs,
        u"1.\tFirst step"_qs,
        u"2.\tSecond step"_qs,
        u"3.\tThird step"_qs,
        u"Name"_qs,
        u"Value"_qs,
        u"Ширина"_qs,
        u"42"_qs,
        u"幅"_qs,
        u"7"_qs,
        u"A picture: after it."_qs,
        u"Last paragraph."_qs};
    // Each double space becomes one, in a single pass over the line.
    for (QString &line : lines)
        line.replace(u"  "_qs, u" "_qs);
    QCOMPARE(lines, expected);
    const QString html = doc.toHtml();
    // The link keeps its target, and the one picture stays a single image.
    QVERIFY(html.contains(u"href=\"https://example.org/page\""_qs));
    QCOMPARE(html.count(u"<img src="_qs), 1);
}

void DocumentTextTest::labelsAsTheEditorShowsThem_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    // A null QString leaves the format's prefix or suffix unset. The lower roman row sets an empty
    // suffix instead, which is not the same as leaving it unset.
    QTest::newRow("decimal") << int(QTextListFormat::ListDecimal) << QString() << QString();
    QTest::newRow("lower alpha") << int(QTextListFormat::ListLowerAlpha) << QString() << u")"_qs;
    QTest::newRow("upper alpha") << int(QTextListFormat::ListUpperAlpha) << u"("_qs << u")"_qs;
    QTest::newRow("lower roman") << int(QTextListFormat::ListLowerRoman) << u"1."_qs << u""_qs;
    QTest::newRow("upper roman") << int(QTextListFormat::ListUpperRoman) << QString() << QString();
}

void DocumentTextTest::labelsAsTheEditorShowsThem()
{
    QFETCH(int, style);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QTextListFormat format;
    format.setStyle(QTextListFormat::Style(style));
    if (!prefix.isNull())
        format.setNumberPrefix(prefix);
    if (!suffix.isNull())
        format.setNumberSuffix(suffix);
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextList *list = cursor.createList(format);
    // The first block is already a list item and each new block joins the same list, giving items
    // 1 to 60.
    for (int i = 1; i < 60; ++i)
        cursor.insertBlock();
    QStringList shown;
    QStringList ours;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QCOMPARE(block.textList(), list);
        shown << list->itemText(block);
        // itemNumber counts from 0, while listLabel takes the 1-based position.
        ours << listLabel(format, list->itemNumber(block) + 1);
    }
    QCOMPARE(ours, shown);
}

QTEST_MAIN(DocumentTextTest)
#include "DocumentTextTest.moc"
