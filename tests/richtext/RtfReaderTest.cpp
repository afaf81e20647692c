/*
 * Checks readRtf, which parses RTF into a QTextDocument, and returns false and leaves the document
 * as it was when the data does not begin as RTF. The rows cover text and code pages, character and
 * paragraph formats, styles, scripts, lists and their numbering, paper, tables, pictures, links,
 * and damaged or extreme input. Most render the document through DocumentDump or the helpers here
 * and compare strings. Several guard the limits the reader keeps on size and depth, so that large
 * or deeply nested data is still read quickly.
 */
#include "DocumentDump.h"

#include "richtext/BlockProperty.h"
#include "richtext/DocumentIO.h"
#include "richtext/DocumentText.h"
#include "richtext/ListLabel.h"
#include "richtext/ListProperty.h"
#include "richtext/PageSetup.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

using namespace richtext;

namespace {

// "<not rtf>" makes a refused input show up in the comparison instead of as empty text. In the
// expected strings, | stands between paragraphs.
QString readText(const QByteArray &rtf)
{
    QTextDocument doc;
    if (!readRtf(rtf, doc))
        return QStringLiteral("<not rtf>");
    return DocumentDump::text(doc);
}

// The format of the first character of the first "x" in the document.
QTextCharFormat formatOfX(const QTextDocument &doc)
{
    // toRawText keeps one character per cursor position, paragraph separators included, so the
    // index is also a cursor position.
    const int pos = doc.toRawText().indexOf(u'x');
    // Without an x the format is empty; charFormat then fails on its own check for the x.
    if (pos < 0)
        return {};
    QTextCursor cursor(const_cast<QTextDocument *>(&doc));
    // A cursor's charFormat is the format of the character before it, so pos + 1 reads the x
    // itself. The const_cast only lets QTextCursor take the document, which is only read.
    cursor.setPosition(pos + 1);
    return cursor.charFormat();
}

// The format at the first character of the first occurrence of `text`: its
// character format, or its paragraph's for a paragraph property.
QVariant propertyAt(const QTextDocument &doc, const QString &text, int property)
{
    const int pos = doc.toRawText().indexOf(text);
    // A marker string as the result makes the comparison fail and show what was missing.
    if (pos < 0)
        return QStringLiteral("<no %1>").arg(text);
    QTextCursor cursor(const_cast<QTextDocument *>(&doc));
    cursor.setPosition(pos + 1);
    // Property ids from BlockAlignment up to FirstFontProperty are read from the paragraph format;
    // every other id is read from the character format.
    const bool block = property >= QTextFormat::BlockAlignment && property < QTextFormat::FirstFontProperty;
    return block ? cursor.blockFormat().property(property) : cursor.charFormat().property(property);
}

// The labels of a document's list items, as a layout that draws its own
// labels shows them.
QString labels(const QTextDocument &doc)
{
    QStringList out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (const QTextList *list = block.textList())
            out << listLabel(list->format(), list->itemNumber(block) + 1);
    }
    return out.join(u'|');
}

// Where the text of a paragraph's line starts, laid out by Qt's layout.
qreal lineStart(const QTextBlock &block, int line)
{
    const QTextLayout *layout = block.layout();
    // The layout's x plus the x of the line's first character, so list items and plain paragraphs
    // compare by where their text begins.
    return layout->position().x() + layout->lineAt(line).cursorToX(layout->lineAt(line).textStart());
}

QByteArray crc32(const QByteArray &data)
{
    // The bitwise CRC-32 that PNG chunks carry: start at all ones, take each byte's bits low bit
    // first, and invert at the end.
    quint32 crc = 0xFFFFFFFF;
    for (const char c : data) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    crc ^= 0xFFFFFFFF;
    // Big-endian, the byte order of a PNG chunk's CRC.
    const char bytes[4] = {char(crc >> 24), char(crc >> 16), char(crc >> 8), char(crc)};
    return QByteArray(bytes, 4);
}

QByteArray pngHex(const QSize &size)
{
    // Returns the PNG bytes themselves. Rows hex-encode them with toHex where the picture is
    // written as hex, and use them raw after \bin.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

class RtfReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void detection_data();
    void detection();
    void notRtfLeavesDocumentUntouched();
    void text_data();
    void text();
    void charFormat_data();
    void charFormat();
    void paragraphFormat_data();
    void paragraphFormat();
    void fontsColoursAndStyles();
    void lists_data();
    void lists();
    void listsAtTheFileIndents();
    void styles_data();
    void styles();
    void scripts_data();
    void scripts();
    void listNumbering_data();
    void listNumbering();
    void paper_data();
    void paper();
    void longListGoesOnInNewLists();
    void numberedListNumbersOn();
    void tables_data();
    void tables();
    void tableWiderThanWordAllows();
    void deepTablesStayShallow();
    void unclosedGroupsAndLongWords();
    void groupsBeyondTheDepthLimit();
    void pictures_data();
    void pictures();
    void hyperlink_data();
    void hyperlink();
    void titleKept();
    void damagedData_data();
    void damagedData();
};

void RtfReaderTest::detection_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("rtf");
    // Only a UTF-8 byte order mark and white space may come before "{\rtf". The control word must
    // be lower case, the version number may be missing, and a cut-off prefix is not enough.
    QTest::newRow("plain") << QByteArray("{\\rtf1 a}") << true;
    QTest::newRow("bom and white space") << QByteArray("\xEF\xBB\xBF \r\n\t{\\rtf1 a}") << true;
    QTest::newRow("no version") << QByteArray("{\\rtf") << true;
    QTest::newRow("text first") << QByteArray("x{\\rtf1 a}") << false;
    QTest::newRow("upper case") << QByteArray("{\\RTF1 a}") << false;
    QTest::newRow("cut") << QByteArray("{\\rt") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void RtfReaderTest::detection()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, rtf);
    QCOMPARE(isRtf(data), rtf);
}

void RtfReaderTest::notRtfLeavesDocumentUntouched()
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("keep"));
    // A refused input leaves the old content; an accepted one replaces it.
    QVERIFY(!readRtf("plain words", doc));
    QCOMPARE(doc.toPlainText(), QStringLiteral("keep"));
    QVERIFY(readRtf("{\\rtf1 new}", doc));
    QCOMPARE(doc.toPlainText(), QStringLiteral("new"));
}

void RtfReaderTest::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // Code pages.
    QTest::newRow("ansi default 1252") << QByteArray("{\\rtf1\\ansi caf\\'e9 \\'80}") << u"café €"_qs;
    QTest::newRow("raw high bytes") << QByteArray("{\\rtf1\\ansi caf\xe9}") << u"café"_qs;
    QTest::newRow("ansicpg 1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}") << u"Аб"_qs;
    QTest::newRow("mac") << QByteArray("{\\rtf1\\mac \\'8e}") << u"é"_qs;
    QTest::newRow("pc") << QByteArray("{\\rtf1\\pc \\'82}") << u"é"_qs;
    QTest::newRow("pca") << QByteArray("{\\rtf1\\pca \\'81}") << u"ü"_qs;
    // Bytes the code page leaves undefined become the characters with the same numbers.
    QTest::newRow("undefined byte kept") << QByteArray("{\\rtf1\\ansi \\'81\\'8d}") << u"\u0081\u008d"_qs;
    // The current font's \fcharset wins over the document's \ansi. Once the font's group ends, the
    // document's code page is back.
    QTest::newRow("font charset over document")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 B;}}\\f0 \\'e9{\\f1 \\'e9}\\'e9}")
        << u"éйé"_qs;
    // Inside a font entry \cpg wins over \fcharset, in whichever order they come.
    QTest::newRow("font code page over charset")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0\\cpg1251 A;}{\\f1\\cpg1253\\fcharset204 B;}}"
                      "\\f0 \\'c0{\\f1 \\'e1}}")
        << u"Аα"_qs;
    // A font in the UTF-8 code page joins escaped bytes into characters. A byte that starts no
    // UTF-8 sequence is kept as the character with its number.
    QTest::newRow("font code page utf-8")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\cpg65001 A;}}\\f0 \\'d0\\'96\\'e2\\'82\\'ac \\'ff}")
        << u"Ж€ \u00ff"_qs;
    // With \deff1, text before any \f uses font 1's charset.
    QTest::newRow("default font charset")
        << QByteArray("{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0 A;}{\\f1\\fcharset161 G;}}\\'e1}") << u"α"_qs;
    QTest::newRow("shift-jis") << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'89\\'e4}") << u"我"_qs;
    // A double-byte pair still joins when its trail byte is written as a plain character.
    QTest::newRow("shift-jis literal trail byte")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'83A}") << u"ア"_qs;
    QTest::newRow("gbk by charset") << QByteArray(
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\\f0 \\'ce\\'d2}")
                                    << u"我"_qs;
    QTest::newRow("korean") << QByteArray("{\\rtf1\\ansi\\ansicpg949 \\'e4\\'b2}") << u"我"_qs;
    QTest::newRow("big5") << QByteArray("{\\rtf1\\ansi\\ansicpg950 \\'a7\\'da}") << u"我"_qs;
    // A lead byte followed by the group's end has no trail byte; it is kept as the character with
    // its number.
    QTest::newRow("double-byte cut after lead byte")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 a\\'89}b}") << u"a\u0089b"_qs;
    // A pair the code page does not define keeps both bytes as the characters with their numbers.
    QTest::newRow("undefined double-byte pair keeps bytes")
        << QByteArray("{\\rtf1\\ansi\\ansicpg936 \\'ff\\'ffz}") << u"\u00ff\u00ffz"_qs;
    QTest::newRow("unknown code page as 1252") << QByteArray("{\\rtf1\\ansi\\ansicpg99999 \\'e9}") << u"é"_qs;

    // Unicode.
    QTest::newRow("u with fallback") << QByteArray("{\\rtf1 \\u1046?x}") << u"Жx"_qs;
    QTest::newRow("negative u") << QByteArray("{\\rtf1 \\u-3913?}") << u"\uf0b7"_qs;
    QTest::newRow("uc2 skips two") << QByteArray("{\\rtf1\\uc2 \\u25105\\'ce\\'d2x}") << u"我x"_qs;
    QTest::newRow("uc0 skips nothing") << QByteArray("{\\rtf1\\uc0 \\u8226 x}") << u"•x"_qs;
    QTest::newRow("uc is group scoped") << QByteArray("{\\rtf1 {\\uc0 \\u1046}\\u1046?x}") << u"ЖЖx"_qs;
    QTest::newRow("skip ends at group end") << QByteArray("{\\rtf1 {\\uc3 \\u1046 a}bc}") << u"Жbc"_qs;
    // An escaped byte and a control word each count as one fallback character.
    QTest::newRow("skip counts control word")
        << QByteArray("{\\rtf1 \\u1046\\'3fx\\u1046\\bullet y}") << u"ЖxЖy"_qs;
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << u"😀"_qs;
    QTest::newRow("lone surrogate") << QByteArray("{\\rtf1 \\u-10179?x}") << u"\ufffdx"_qs;

    // Special characters and breaks.
    QTest::newRow("symbols") << QByteArray("{\\rtf1 a\\~b\\-c\\_d\\{\\}\\\\}")
                             << u"a\u00a0b\u00adc\u2011d{}\\"_qs;
    QTest::newRow("typography") << QByteArray(
        "{\\rtf1 \\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet}")
                                << u"—–‘’“”•"_qs;
    QTest::newRow("spaces") << QByteArray("{\\rtf1 \\emspace\\enspace\\qmspace\\zwj\\zwnj}")
                            << u"\u2003\u2002\u2005\u200d\u200c"_qs;
    QTest::newRow("line and tab") << QByteArray("{\\rtf1 a\\line b\\tab c}") << u"a\u2028b\tc"_qs;
    QTest::newRow("par") << QByteArray("{\\rtf1 a\\par b\\par}") << u"a|b"_qs;
    QTest::newRow("empty paragraphs") << QByteArray("{\\rtf1 a\\par\\par b}") << u"a||b"_qs;
    // A backslash before a line break acts as \par.
    QTest::newRow("backslash newline is par") << QByteArray("{\\rtf1 a\\\r\nb}") << u"a|b"_qs;
    QTest::newRow("sect") << QByteArray("{\\rtf1 a\\sect b}") << u"a|b"_qs;
    // Raw line breaks in the data are not text.
    QTest::newRow("line breaks ignored") << QByteArray("{\\rtf1 a\r\nb\rc\nd}") << u"abcd"_qs;
    // One space ends the control word; the second one is text.
    QTest::newRow("delimiting space eaten") << QByteArray("{\\rtf1 \\b  x}") << u" x"_qs;
    QTest::newRow("hidden text dropped") << QByteArray("{\\rtf1 a{\\v hidden}b}") << u"ab"_qs;

    // Destinations that stay out of the body.
    QTest::newRow("unknown starred") << QByteArray("{\\rtf1 a{\\*\\foo b{c}d}e}") << u"ae"_qs;
    QTest::newRow("tables of the header")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
                      "{\\stylesheet{\\s0 Normal;}}{\\*\\generator X;}a}")
        << u"a"_qs;
    QTest::newRow("headers and footers")
        << QByteArray("{\\rtf1{\\header h}{\\footer f}{\\headerl h}{\\footerf f}a}") << u"a"_qs;
    QTest::newRow("footnote and annotation")
        << QByteArray("{\\rtf1 a{\\super\\chftn{\\footnote note}}{\\*\\annotation c}b}") << u"ab"_qs;
    QTest::newRow("info") << QByteArray("{\\rtf1{\\info{\\title T}{\\author A}{\\company C}}a}") << u"a"_qs;
    // An embedded object is shown by its \result group.
    QTest::newRow("object uses its result")
        << QByteArray("{\\rtf1{\\object\\objemb{\\*\\objclass Eq}{\\*\\objdata 0102}"
                      "{\\result shown}}}")
        << u"shown"_qs;
    // A field shows its \fldrslt; its instruction is not text.
    QTest::newRow("field result kept")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}} of 9}") << u"7 of 9"_qs;
    QTest::newRow("field without result")
        << QByteArray("{\\rtf1 a{\\field{\\*\\fldinst PAGE}}b}") << u"ab"_qs;
    // \bin3 takes the three bytes after its space, braces included, as data, and outside a picture
    // drops them.
    QTest::newRow("bin outside a picture") << QByteArray("{\\rtf1 a\\bin3 {}xb}") << u"ab"_qs;
    QTest::newRow("bin counts as one fallback character")
        << QByteArray("{\\rtf1 \\u1046\\bin2 xyz}") << u"Жz"_qs;
    QTest::newRow("drawing objects and shapes")
        << QByteArray("{\\rtf1 a{\\*\\do\\dobxpage text}{\\shp{\\*\\shpinst{\\sp{\\sn n}{\\sv v}}"
                      "{\\shptxt box}}{\\shprslt r}}b}")
        << u"ab"_qs;
    QTest::newRow("bookmarks") << QByteArray("{\\rtf1 a{\\*\\bkmkstart m}b{\\*\\bkmkend m}}") << u"ab"_qs;
    // Both the math group and its \mmathPict fallback are left out.
    QTest::newRow("math fallback") << QByteArray("{\\rtf1{\\mmath{\\*\\moMath x}}{\\*\\mmathPict y}z}")
                                   << u"z"_qs;
}

void RtfReaderTest::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(readText(rtf), expected);
}

void RtfReaderTest::charFormat_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("expected");
    const QByteArray colours = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    using F = QTextFormat;
    QTest::newRow("bold") << QByteArray("{\\rtf1 \\b x}") << int(F::FontWeight) << QVariant(700);
    // Turning a property off removes it instead of writing the default value, so the expected
    // value is an empty QVariant.
    QTest::newRow("bold off") << QByteArray("{\\rtf1 \\b\\b0 x}") << int(F::FontWeight) << QVariant();
    QTest::newRow("bold group scoped") << QByteArray("{\\rtf1 {\\b a}x}") << int(F::FontWeight) << QVariant();
    QTest::newRow("italic") << QByteArray("{\\rtf1 \\i x}") << int(F::FontItalic) << QVariant(true);
    QTest::newRow("underline") << QByteArray("{\\rtf1 \\ul x}") << int(F::TextUnderlineStyle)
                               << QVariant(int(QTextCharFormat::SingleUnderline));
    // Qt has no double underline, so it is drawn single.
    QTest::newRow("double underline") << QByteArray("{\\rtf1 \\uldb x}") << int(F::TextUnderlineStyle)
                                      << QVariant(int(QTextCharFormat::SingleUnderline));
    QTest::newRow("dotted underline") << QByteArray("{\\rtf1 \\uld x}") << int(F::TextUnderlineStyle)
                                      << QVariant(int(QTextCharFormat::DotLine));
    QTest::newRow("dash underline") << QByteArray("{\\rtf1 \\uldash x}") << int(F::TextUnderlineStyle)
                                    << QVariant(int(QTextCharFormat::DashUnderline));
    QTest::newRow("dash dot underline") << QByteArray("{\\rtf1 \\uldashd x}") << int(F::TextUnderlineStyle)
                                        << QVariant(int(QTextCharFormat::DashDotLine));
    QTest::newRow("dash dot dot underline")
        << QByteArray("{\\rtf1 \\uldashdd x}") << int(F::TextUnderlineStyle)
        << QVariant(int(QTextCharFormat::DashDotDotLine));
    QTest::newRow("wave underline") << QByteArray("{\\rtf1 \\ulwave x}") << int(F::TextUnderlineStyle)
                                    << QVariant(int(QTextCharFormat::WaveUnderline));
    QTest::newRow("underline none") << QByteArray("{\\rtf1 \\ul\\ulnone x}") << int(F::TextUnderlineStyle)
                                    << QVariant();
    QTest::newRow("underline zero") << QByteArray("{\\rtf1 \\ul\\ul0 x}") << int(F::TextUnderlineStyle)
                                    << QVariant();
    QTest::newRow("strike") << QByteArray("{\\rtf1 \\strike x}") << int(F::FontStrikeOut) << QVariant(true);
    // Double strike is drawn as a single strike.
    QTest::newRow("double strike") << QByteArray("{\\rtf1 \\striked1 x}") << int(F::FontStrikeOut)
                                   << QVariant(true);
    QTest::newRow("super") << QByteArray("{\\rtf1 \\super x}") << int(F::TextVerticalAlignment)
                           << QVariant(int(QTextCharFormat::AlignSuperScript));
    QTest::newRow("sub") << QByteArray("{\\rtf1 \\sub x}") << int(F::TextVerticalAlignment)
                         << QVariant(int(QTextCharFormat::AlignSubScript));
    QTest::newRow("nosupersub") << QByteArray("{\\rtf1 \\super\\nosupersub x}")
                                << int(F::TextVerticalAlignment) << QVariant();
    QTest::newRow("up") << QByteArray("{\\rtf1 \\up6 x}") << int(F::TextVerticalAlignment)
                        << QVariant(int(QTextCharFormat::AlignSuperScript));
    QTest::newRow("dn") << QByteArray("{\\rtf1 \\dn6 x}") << int(F::TextVerticalAlignment)
                        << QVariant(int(QTextCharFormat::AlignSubScript));
    // \fs counts half points, so 31 gives 15.5.
    QTest::newRow("font size") << QByteArray("{\\rtf1 \\fs31 x}") << int(F::FontPointSize) << QVariant(15.5);
    // With no \fs the size is 12 points.
    QTest::newRow("default size") << QByteArray("{\\rtf1 x}") << int(F::FontPointSize) << QVariant(12.0);
    // A font family keyword adds a generic family after the name, serif for \froman.
    QTest::newRow("font") << QByteArray("{\\rtf1{\\fonttbl{\\f0 A;}{\\f1\\froman Times New Roman;}}\\f1 x}")
                          << int(F::FontFamilies) << QVariant(QStringList{"Times New Roman", "serif"});
    // A \falt name follows the font's own name.
    QTest::newRow("font with alternative")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 MS Mincho{\\*\\falt Mincho};}}x}") << int(F::FontFamilies)
        << QVariant(QStringList{"MS Mincho", "Mincho"});
    // A font table that does not put each font in a group of its own is read too.
    QTest::newRow("flat font table") << QByteArray(
        "{\\rtf1{\\fonttbl\\f0\\fswiss Helvetica;\\f1\\fmodern Courier;}\\f1 x}")
                                     << int(F::FontFamilies) << QVariant(QStringList{"Courier", "monospace"});
    QTest::newRow("cf") << QByteArray("{\\rtf1" + colours + "\\cf2 x}") << int(F::ForegroundBrush)
                        << QVariant(QBrush(QColor(0, 0, 255)));
    // Colour 0 of \colortbl is the automatic colour and sets no brush; an index past the table
    // sets none either.
    QTest::newRow("auto colour") << QByteArray("{\\rtf1" + colours + "\\cf0 x}") << int(F::ForegroundBrush)
                                 << QVariant();
    QTest::newRow("cb") << QByteArray("{\\rtf1" + colours + "\\cb1 x}") << int(F::BackgroundBrush)
                        << QVariant(QBrush(QColor(255, 0, 0)));
    QTest::newRow("chcbpat") << QByteArray("{\\rtf1" + colours + "\\chcbpat2 x}") << int(F::BackgroundBrush)
                             << QVariant(QBrush(QColor(0, 0, 255)));
    // \cb, \chcbpat and \highlight all set the background.
    QTest::newRow("highlight") << QByteArray("{\\rtf1" + colours + "\\highlight1 x}")
                               << int(F::BackgroundBrush) << QVariant(QBrush(QColor(255, 0, 0)));
    QTest::newRow("colour out of table")
        << QByteArray("{\\rtf1" + colours + "\\cf9 x}") << int(F::ForegroundBrush) << QVariant();
    QTest::newRow("caps") << QByteArray("{\\rtf1 \\caps x}") << int(F::FontCapitalization)
                          << QVariant(int(QFont::AllUppercase));
    QTest::newRow("scaps") << QByteArray("{\\rtf1 \\scaps x}") << int(F::FontCapitalization)
                           << QVariant(int(QFont::SmallCaps));
    // \plain removes bold, italic and size, bringing back the default 12 points.
    QTest::newRow("plain resets") << QByteArray("{\\rtf1 \\b\\i\\fs40\\plain x}") << int(F::FontWeight)
                                  << QVariant();
    QTest::newRow("plain resets size")
        << QByteArray("{\\rtf1 \\fs40\\plain x}") << int(F::FontPointSize) << QVariant(12.0);
    // In a \dbch run the associated \afs40 applies: 20 points, not the 12 of \fs24 or the 22 of
    // the outer \afs44.
    QTest::newRow("double-byte run takes associated size")
        << QByteArray("{\\rtf1\\fs24\\afs44 a{\\dbch\\afs40\\dbch x}}") << int(F::FontPointSize)
        << QVariant(20.0);
    QTest::newRow("double-byte run takes associated bold")
        << QByteArray("{\\rtf1 a{\\dbch\\ab\\dbch x}}") << int(F::FontWeight) << QVariant(700);
    // After \ltrch, \fs20 sizes the text; the \afs40 set under \rtlch does not.
    QTest::newRow("single-byte run ignores associated size")
        << QByteArray("{\\rtf1\\rtlch\\afs40\\ltrch\\fs20 x}") << int(F::FontPointSize) << QVariant(10.0);
    // A \dbch run with no \afs of its own takes \fs30, 15 points.
    QTest::newRow("double-byte run without associated size")
        << QByteArray("{\\rtf1\\fs30\\dbch\\ai x}") << int(F::FontPointSize) << QVariant(15.0);
    // A character style's formatting applies where \cs names it.
    QTest::newRow("character style") << QByteArray(
        "{\\rtf1{\\stylesheet{\\*\\cs10\\additive\\i Emphasis;}}\\cs10 x}")
                                     << int(F::FontItalic) << QVariant(true);
    // A paragraph style's character formatting reaches the paragraph's text.
    QTest::newRow("paragraph style carries characters")
        << QByteArray("{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1\\b\\fs32 heading 1;}}\\pard\\s1 x\\par}")
        << int(F::FontWeight) << QVariant(700);
}

void RtfReaderTest::charFormat()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, property);
    QFETCH(QVariant, expected);
    QTextDocument doc;
    QVERIFY(readRtf(rtf, doc));
    const QTextCharFormat f = formatOfX(doc);
    // Checked after formatOfX so that, when there is no x, the message shows what was read.
    QVERIFY2(doc.toRawText().contains(u'x'), qPrintable(DocumentDump::text(doc)));
    QCOMPARE(f.property(property), expected);
}

void RtfReaderTest::paragraphFormat_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    // In the dump, lengths are twips divided by 15, which is pixels at 96 per inch: \li1440 is
    // li96 and \fi-360 is fi-24.
    QTest::newRow("alignments") << QByteArray("{\\rtf1\\ql a\\par\\qr b\\par\\qc c\\par\\qj d\\par}")
                                << u"{}|{right}|{centre}|{justify}"_qs;
    QTest::newRow("indents and spacing") << QByteArray("{\\rtf1\\li1440\\ri720\\fi-360\\sb240\\sa120 a\\par}")
                                         << u"{li96 ri48 fi-24 sb16 sa8}"_qs;
    // Qt's first-line indent cannot reach left of the paragraph's edge. With \li0 \fi-432 there is
    // none; with \li288 it stops at −19.2. In both cases the file's −28.8 is kept as file-fi,
    // while \li720 \fi-360 fits and needs no file value.
    QTest::newRow("first line kept inside the text area")
        << QByteArray("{\\rtf1\\li0\\fi-432 a\\par\\li288 b\\par\\li720\\fi-360 c\\par}")
        << u"{file-fi-28.8}|{li19.2 fi-19.2 file-fi-28.8}|{li48 fi-24}"_qs;
    QTest::newRow("pard resets") << QByteArray("{\\rtf1\\qc\\li720 a\\par\\pard b\\par}")
                                 << u"{centre li48}|{}"_qs;
    // Paragraph properties given before \par apply to the whole paragraph and carry on to the next
    // one.
    QTest::newRow("format given after the text")
        << QByteArray("{\\rtf1 a\\qr\\par b}") << u"{right}|{right}"_qs;
    // The dump writes line height as type:value, with 1 proportional, 2 fixed and 3 minimum, as in
    // QTextBlockFormat::LineHeightTypes. \slmult1 makes \sl a multiple of single spacing: 360 /
    // 240 = 150 percent.
    QTest::newRow("line spacing multiple")
        << QByteArray("{\\rtf1\\sl360\\slmult1 a\\par}") << u"{line1:150}"_qs;
    // Without \slmult1 a positive \sl is a minimum and a negative one an exact height: 300 twips
    // is 20.
    QTest::newRow("line spacing at least")
        << QByteArray("{\\rtf1\\sl300\\slmult0 a\\par}") << u"{line3:20}"_qs;
    QTest::newRow("line spacing exact") << QByteArray("{\\rtf1\\sl-300\\slmult0 a\\par}") << u"{line2:20}"_qs;
    // Each tab stop is type:position, where the type is QTextOption::TabType's left, right, centre
    // and delimiter, in the order the words give them.
    QTest::newRow("tab stops") << QByteArray(
        "{\\rtf1\\tx720\\tqr\\tx2880\\tqc\\tx4320\\tqdec\\tx5760 a\\par}")
                               << u"{tab0:48 tab1:192 tab2:288 tab3:384}"_qs;
    // \page makes the paragraph after it start a new page, whether it comes in the middle of a
    // paragraph or at a paragraph's start.
    QTest::newRow("page break") << QByteArray("{\\rtf1 a\\page b\\par}") << u"{}|{pagebreak}"_qs;
    QTest::newRow("page break at paragraph start")
        << QByteArray("{\\rtf1 a\\par\\page b\\par}") << u"{}|{pagebreak}"_qs;
    QTest::newRow("pagebb") << QByteArray("{\\rtf1\\pagebb a\\par}") << u"{pagebreak}"_qs;
    // \outlinelevel counts from 0 and heading levels from 1.
    QTest::newRow("outline level") << QByteArray("{\\rtf1\\outlinelevel1 a\\par}") << u"{h2}"_qs;
    QTest::newRow("heading style") << QByteArray(
        "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s2\\qc heading 2;}}\\pard\\s2 a\\par}")
                                   << u"{centre h2}"_qs;
    // A \par at the end of the text adds no empty paragraph.
    QTest::newRow("trailing par adds no paragraph") << QByteArray("{\\rtf1 a\\par}") << u"{}"_qs;
}

void RtfReaderTest::paragraphFormat()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument doc;
    QVERIFY(readRtf(rtf, doc));
    QStringList formats;
    // Only the dump's paragraph lines, which begin with '{', are compared.
    for (const QString &line : DocumentDump::full(doc).split(u'\n')) {
        if (line.startsWith(u'{'))
            formats << line;
    }
    QCOMPARE(formats.join(u'|'), expected);
}

void RtfReaderTest::fontsColoursAndStyles()
{
    // A header as Word writes it: panose and alternative names in the fonts,
    // the auto colour first, styles based on others.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2"
        "{\\*\\panose 02020603050405020304}Times New Roman;}{\\f1\\fswiss\\fcharset0\\fprq2 Arial"
        "{\\*\\falt Helvetica};}}{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
        "{\\stylesheet{\\ql \\f0\\fs24 \\snext0 Normal;}{\\s1\\ql\\sb240\\b\\f1\\fs32 "
        "\\sbasedon0 \\snext0 heading 1;}{\\*\\cs10 \\additive Default Paragraph Font;}}"
        "\\pard\\plain\\s1\\ql\\sb240\\b\\f1\\fs32 Title\\par\\pard\\plain\\f0 Body {\\cf2 red}\\par}";
    QTextDocument doc;
    QVERIFY(readRtf(rtf, doc));
    // The heading's style supplies its spacing and its heading level. \plain and \f0 bring the
    // body back to Times New Roman at 12 points, and \cf2 takes red from the colour table.
    QCOMPARE(DocumentDump::full(doc), u"{sb16 h1}\n"
                                      "  \"Title\" Arial 16 b\n"
                                      "{}\n"
                                      "  \"Body \" Times New Roman 12\n"
                                      "  \"red\" Times New Roman 12 fg#ff0000\n"_qs);
}

void RtfReaderTest::lists_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    // List 7 has two bullet levels; list 8 is numbered at level 1, and its second level gives only
    // \levelnfc. The overrides \ls1 and \ls2 point to them.
    const QByteArray tables =
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}"
        "{\\levelnumbers;}\\fi-360\\li720}{\\listlevel\\levelnfc23{\\leveltext\\'01o;}"
        "{\\levelnumbers;}}\\listid7}{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}"
        "{\\levelnumbers\\'01;}}{\\listlevel\\levelnfc4}\\listid8}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}"
        "{\\listoverride\\listid8\\listoverridecount0\\ls2}}";
    // Each paragraph shows as its text and then list<style>/<level>#<item>, or - outside lists.
    // The style is Qt's list style with its sign turned, so 1 is ListDisc, 2 ListCircle, 4
    // ListDecimal and 5 ListLowerAlpha. Levels count from 1 and items from 0. The \listtext labels
    // in the file are not read as text.
    QTest::newRow("bullets and levels")
        << QByteArray("{\\rtf1" + tables
                      + "\\pard\\ls1{\\listtext\\'b7\\tab}a\\par{\\listtext\\'b7\\tab}b\\par"
                        "\\ilvl1{\\listtext o\\tab}c\\par\\pard d\\par}")
        << u"\"a\" list1/1#0|\"b\" list1/1#1|\"c\" list2/2#0|\"d\" -"_qs;
    // A paragraph outside the list between its items does not break it, so c is item 1 of the same
    // list. The second level is a list of its own.
    QTest::newRow("numbers continue across other paragraphs")
        << QByteArray("{\\rtf1" + tables
                      + "\\pard\\ls2{\\listtext 1.\\tab}a\\par\\pard b\\par\\pard\\ls2"
                        "{\\listtext 2.\\tab}c\\par\\ilvl1 d\\par}")
        << u"\"a\" list4/1#0|\"b\" -|\"c\" list4/1#1|\"d\" list5/2#0"_qs;
    // An \ls with no override in the file gives a bullet list.
    QTest::newRow("unknown override is a bullet list")
        << QByteArray("{\\rtf1\\pard\\ls9{\\listtext -\\tab}a\\par}") << u"\"a\" list1/1#0"_qs;
    QTest::newRow("old pn bullets") << QByteArray(
        "{\\rtf1{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0"
        "{\\pntxtb\\'b7}}a\\par{\\pntext\\f1\\'b7\\tab}b\\par\\pard c\\par}")
                                    << u"\"a\" list1/1#0|\"b\" list1/1#1|\"c\" -"_qs;
    // Old-style \pn numbering, unlike \ls, starts a new list after a plain paragraph.
    QTest::newRow("old pn numbers restart after a plain paragraph")
        << QByteArray("{\\rtf1{\\*\\pn\\pnlvlbody\\pndec}a\\par\\pard b\\par"
                      "{\\*\\pn\\pnlvlbody\\pndec}c\\par}")
        << u"\"a\" list4/1#0|\"b\" -|\"c\" list4/1#0"_qs;
    // \ls2 comes before a's \par, so a belongs to ls2, and b, back on ls1, starts another list at
    // item 0. Neither override is defined, so both lists are bullets.
    QTest::newRow("list changed before the paragraph ends")
        << QByteArray("{\\rtf1\\ls1 a\\ls2\\par\\ls1 b\\par}") << u"\"a\" list1/1#0|\"b\" list1/1#0"_qs;
    // A \par inside the \listtext group still ends the paragraph, and the text after the tab there
    // is kept.
    QTest::newRow("list text holding the paragraph") << QByteArray(
        "{\\rtf1" + tables + "\\pard\\ls1{\\listtext\\'b7\\tab a\\par}{\\listtext\\'b7\\tab b\\par}}")
                                                     << u"\"a\" list1/1#0|\"b\" list1/1#1"_qs;
}

void RtfReaderTest::lists()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument doc;
    QVERIFY(readRtf(rtf, doc));
    QStringList blocks;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextList *list = block.textList();
        blocks << u'"' + block.text() + QStringLiteral("\" ")
                      + (list ? QStringLiteral("list%1/%2#%3")
                                    .arg(-list->format().style())
                                    .arg(listLevel(list->format()) + 1)
                                    .arg(list->itemNumber(block))
                              : QStringLiteral("-"));
    }
    QCOMPARE(blocks.join(u'|'), expected);
}

void RtfReaderTest::listsAtTheFileIndents()
{
    // \li720\fi-360 on a list paragraph is its whole indent: the label in
    // the first-line indent, the text at 720 twips. Qt's own list indent
    // came on top of it, 30 points a level.
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0"
        "\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}{\\listlevel\\levelnfc4"
        "{\\leveltext\\'02\\'01);}\\fi-360\\li1440}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
        "\\pard\\ls1\\ilvl0\\fi-360\\li720 first item\\par"
        "\\pard\\ls1\\ilvl0\\fi-360\\li720 a long item that wraps onto a second line in a narrow page\\par"
        "\\pard\\ls1\\ilvl1\\fi-360\\li1440 nested\\par"
        "\\pard\\li720 plain at 720\\par\\pard\\li1440 plain at 1440\\par}";
    QTextDocument doc;
    QVERIFY(readRtf(rtf, doc));
    // The narrow width makes the second item wrap.
    doc.setTextWidth(200);
    // documentSize lays the document out before any line is measured.
    doc.documentLayout()->documentSize();
    const QTextBlock first = doc.begin();
    const QTextBlock wrapped = first.next();
    const QTextBlock nested = wrapped.next();
    const QTextBlock plain = nested.next();
    QVERIFY(first.textList() && nested.textList() && !plain.textList());
    // A list item's text starts where a plain paragraph with the same \li starts: on the first
    // line, on the wrapped second line, and one level down at 1440.
    QCOMPARE(lineStart(first, 0), lineStart(plain, 0));
    QVERIFY(wrapped.layout()->lineCount() > 1);
    QCOMPARE(lineStart(wrapped, 1), lineStart(plain, 0));
    QCOMPARE(lineStart(nested, 0), lineStart(plain.next(), 0));

    // The file's indents are kept to be written back, and say where the
    // label goes.
    const QTextBlockFormat f = first.blockFormat();
    // 720 twips / 15 = 48 and −360 / 15 = −24.
    QCOMPARE(f.leftMargin(), 48.0);
    QCOMPARE(f.doubleProperty(FileTextIndent), -24.0);
    const QTextListFormat list = first.textList()->format();
    QVERIFY(list.boolProperty(ListAtFileIndents));
    // Qt's list indent is 0, so it adds nothing to the file's indent.
    QCOMPARE(list.indent(), 0);
    QCOMPARE(listLevel(list), 0);
    QCOMPARE(listLevel(nested.textList()->format()), 1);
    QCOMPARE(labels(doc), u"1.|2.|a)"_qs);
}

void RtfReaderTest::styles_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("at");
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("expected");
    using F = QTextFormat;
    // A style sheet with \sbasedon chains, a style based on one defined after it, two styles based
    // on each other, and style 23 outside any chain.
    const QByteArray sheet = "{\\stylesheet{\\s0\\fs20\\qj Normal;}{\\s1\\sbasedon0\\b Body;}"
                             "{\\s2\\sbasedon1\\i\\li720 Quote;}{\\s3\\sbasedon0\\fs28 Large;}"
                             "{\\s4\\sbasedon5 Early;}{\\s5\\fs40\\qr Late;}"
                             "{\\s6\\sbasedon7\\b Loop;}{\\s7\\sbasedon6\\fs30 Loop back;}"
                             "{\\s8\\sbasedon9 Spaced;}{\\s9\\sa240\\li360\\qc Base;}"
                             "{\\s23\\qr\\fs30 Title;}}";
    // Wraps a body in a document that carries the sheet.
    const auto file = [&sheet](const char *body) { return "{\\rtf1" + sheet + body + "}"; };
    // A style's formatting through its \sbasedon chain.
    QTest::newRow("size of the style it is based on")
        << file("\\pard\\plain\\s1 text\\par") << u"text"_qs << int(F::FontPointSize) << QVariant(10.0);
    QTest::newRow("its own weight") << file("\\pard\\plain\\s1 text\\par") << u"text"_qs << int(F::FontWeight)
                                    << QVariant(700);
    QTest::newRow("two steps down the chain")
        << file("\\pard\\plain\\s2 text\\par") << u"text"_qs << int(F::FontWeight) << QVariant(700);
    QTest::newRow("paragraph formats down the chain")
        << file("\\pard\\plain\\s2 text\\par") << u"text"_qs << int(F::BlockAlignment)
        << QVariant(int(Qt::AlignJustify));
    // s8 takes s9's alignment but neither its \sa spacing nor its \li indent.
    QTest::newRow("spacing not the based-on style's")
        << file("\\pard\\plain\\s8 text\\par") << u"text"_qs << int(F::BlockBottomMargin) << QVariant();
    QTest::newRow("indent not the based-on style's")
        << file("\\pard\\plain\\s8 text\\par") << u"text"_qs << int(F::BlockLeftMargin) << QVariant();
    QTest::newRow("alignment the based-on style's")
        << file("\\pard\\plain\\s8 text\\par") << u"text"_qs << int(F::BlockAlignment)
        << QVariant(int(Qt::AlignHCenter));
    QTest::newRow("own setting over the chain's")
        << file("\\pard\\plain\\s3 text\\par") << u"text"_qs << int(F::FontPointSize) << QVariant(14.0);
    // s4 is based on s5, which comes later in the sheet, and still gets its 20 points.
    QTest::newRow("based on a style defined later")
        << file("\\pard\\plain\\s4 text\\par") << u"text"_qs << int(F::FontPointSize) << QVariant(20.0);
    // s6 and s7 are based on each other. Following the chain stops, and s6 ends up with s7's 15
    // points.
    QTest::newRow("a loop of styles ends")
        << file("\\pard\\plain\\s6 text\\par") << u"text"_qs << int(F::FontPointSize) << QVariant(15.0);
    // What the paragraph sets itself goes over its style, wherever it
    // stands among the paragraph's properties.
    QTest::newRow("alignment before the style number")
        << file("\\pard\\plain\\qc\\s23 Title\\par") << u"Title"_qs << int(F::BlockAlignment)
        << QVariant(int(Qt::AlignHCenter));
    QTest::newRow("alignment after the style number")
        << file("\\pard\\plain\\s23\\qc Title\\par") << u"Title"_qs << int(F::BlockAlignment)
        << QVariant(int(Qt::AlignHCenter));
    QTest::newRow("the style's alignment") << file("\\pard\\plain\\s23 Title\\par") << u"Title"_qs
                                           << int(F::BlockAlignment) << QVariant(int(Qt::AlignRight));
    QTest::newRow("indent before the style number")
        << file("\\pard\\li720\\s23 Title\\par") << u"Title"_qs << int(F::BlockLeftMargin) << QVariant(48.0);
    // An explicit \ql before \s23 wins over the style's \qr. Left is Qt's default, so no alignment
    // property is set.
    QTest::newRow("left alignment before the style number")
        << file("\\pard\\ql\\s23 Title\\par") << u"Title"_qs << int(F::BlockAlignment) << QVariant();
    QTest::newRow("bold before the style number")
        << file("\\pard\\plain\\b\\s23 Title\\par") << u"Title"_qs << int(F::FontWeight) << QVariant(700);
    // \fs16 before \s23 wins over the style's \fs30, giving 8 points.
    QTest::newRow("size before the style number") << file("\\pard\\plain\\fs16\\s23 Title\\par")
                                                  << u"Title"_qs << int(F::FontPointSize) << QVariant(8.0);
    // \pard drops the first paragraph's own \qc, so the second paragraph takes its style's \qr
    // again.
    QTest::newRow("the next paragraph starts afresh")
        << file("\\pard\\qc\\s23 Title\\par\\pard\\s23 Next\\par") << u"Next"_qs << int(F::BlockAlignment)
        << QVariant(int(Qt::AlignRight));
}

void RtfReaderTest::styles()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, at);
    QFETCH(int, property);
    QFETCH(QVariant, expected);
    QTextDocument doc;
    QVERIFY(readRtf(rtf, doc));
    QCOMPARE(propertyAt(doc, at, property), expected);
}

void RtfReaderTest::scripts_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("at");
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("expected");
    using F = QTextFormat;
    const QByteArray fonts = "{\\fonttbl{\\f0 Arial;}{\\f1 SimSun;}{\\f2 Times New Roman;}}";
    // \rtlch and \ltrch, \loch, \hich and \dbch say which script's
    // properties the words after them set; each character takes its
    // script's.
    const QByteArray arabic =
        "{\\rtf1{\\rtlch\\afs32\\ab \\ltrch\\fs24 \\u1593?\\u1585?\\u1576? \\u1593? abc}}";
    // \afs32 and \ab come after \rtlch, so they hold for the right-to-left characters; \fs24 after
    // \ltrch holds for the Latin ones.
    QTest::newRow("right-to-left size") << arabic << u"\u0639"_qs << int(F::FontPointSize) << QVariant(16.0);
    QTest::newRow("right-to-left weight") << arabic << u"\u0639"_qs << int(F::FontWeight) << QVariant(700);
    // The space between Arabic words takes the right-to-left size.
    QTest::newRow("space between right-to-left words")
        << arabic << u" "_qs << int(F::FontPointSize) << QVariant(16.0);
    QTest::newRow("Latin beside it") << arabic << u"abc"_qs << int(F::FontPointSize) << QVariant(12.0);
    QTest::newRow("Latin weight beside it") << arabic << u"abc"_qs << int(F::FontWeight) << QVariant();
    // Properties given without the a prefix after \rtlch reach the right-to-left characters too.
    QTest::newRow("plain words in a right-to-left run")
        << QByteArray("{\\rtf1{\\rtlch\\fs32\\b\\i \\u1593? x}}") << u"\u0639"_qs << int(F::FontItalic)
        << QVariant(true);
    // Under \dbch the East Asian characters take \fs28, 14 points, and not \afs40.
    QTest::newRow("East Asian text sized with fs under dbch")
        << QByteArray("{\\rtf1{\\dbch\\afs40\\fs28 \\u20013?\\u25991?}}") << u"\u4E2D"_qs
        << int(F::FontPointSize) << QVariant(14.0);
    // With no script word, \afs44 sizes the plain text: 22 points, over \fs24.
    QTest::newRow("associated size outside a right-to-left run")
        << QByteArray("{\\rtf1\\fs24\\afs44 x}") << u"x"_qs << int(F::FontPointSize) << QVariant(22.0);
    // \dbch\af1 gives SimSun to the CJK character, while \f0 covers the rest.
    QTest::newRow("East Asian font") << QByteArray("{\\rtf1" + fonts
                                                   + "\\f0\\loch\\af0\\hich\\af0\\dbch\\af1 a\\u20013?}")
                                     << u"\u4E2D"_qs << int(F::FontFamilies)
                                     << QVariant(QStringList{"SimSun"});
    // \loch and \hich with \af2 give the Latin a Times New Roman, even though \f0 is set.
    QTest::newRow("Latin font beside East Asian")
        << QByteArray("{\\rtf1" + fonts + "\\f0\\loch\\af2\\hich\\af2\\dbch\\af1 a\\u20013?}") << u"a"_qs
        << int(F::FontFamilies) << QVariant(QStringList{"Times New Roman"});
    // The right-to-left character takes \af2 from \rtlch, not \f0 from \ltrch.
    QTest::newRow("right-to-left font")
        << QByteArray("{\\rtf1" + fonts + "{\\rtlch\\af2 \\ltrch\\f0 \\u1593? x}}") << u"\u0639"_qs
        << int(F::FontFamilies) << QVariant(QStringList{"Times New Roman"});
    // \plain resets the associated size too, back to 12 points.
    QTest::newRow("plain resets the right-to-left size")
        << QByteArray("{\\rtf1{\\rtlch\\afs40\\plain \\u1593?}}") << u"\u0639"_qs << int(F::FontPointSize)
        << QVariant(12.0);
}

void RtfReaderTest::scripts()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, at);
    QFETCH(int, property);
    QFETCH(QVariant, expected);
    QTextDocument doc;
    QVERIFY(readRtf(rtf, doc));
    QCOMPARE(propertyAt(doc, at, property), expected);
}

void RtfReaderTest::listNumbering_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    // A list of one level, its number format and text, and three items.
    const auto list = [](const char *level) {
        return "{\\rtf1{\\*\\listtable{\\list{\\listlevel" + QByteArray(level)
               + "}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
                 "\\pard\\ls1 a\\par b\\par c\\par}";
    };
    QTest::newRow("start number") << list("\\levelnfc0\\levelstartat5{\\leveltext\\'02\\'00.;}")
                                  << u"5.|6.|7."_qs;
    // A start number of 0 is kept.
    QTest::newRow("start number zero")
        << list("\\levelnfc0\\levelstartat0{\\leveltext\\'02\\'00.;}") << u"0.|1.|2."_qs;
    QTest::newRow("roman from four") << list("\\levelnfc2\\levelstartat4{\\leveltext\\'02\\'00.;}")
                                     << u"iv.|v.|vi."_qs;
    // \leveltext supplies the text after the number.
    QTest::newRow("Chinese counting")
        << list("\\levelnfc37\\levelstartat9{\\leveltext\\'02\\'00\\u12289 ?;}") << u"九、|十、|十一、"_qs;
    QTest::newRow("Japanese counting")
        << list("\\levelnfc11\\levelstartat1{\\leveltext\\'01\\'00;}") << u"一|二|三"_qs;
    QTest::newRow("ideographic digits")
        << list("\\levelnfc10\\levelstartat10{\\leveltext\\'01\\'00;}") << u"一〇|一一|一二"_qs;
    QTest::newRow("circled numbers") << list("\\levelnfc18\\levelstartat20{\\leveltext\\'01\\'00;}")
                                     << u"⑳|㉑|㉒"_qs;
    QTest::newRow("katakana") << list("\\levelnfc20{\\leveltext\\'02\\'00.;}") << u"ア.|イ.|ウ."_qs;
    QTest::newRow("Korean") << list("\\levelnfc24{\\leveltext\\'02\\'00.;}") << u"가.|나.|다."_qs;
    QTest::newRow("heavenly stems") << list("\\levelnfc30{\\leveltext\\'02\\'00.;}") << u"甲.|乙.|丙."_qs;
    QTest::newRow("full-width digits")
        << list("\\levelnfc14\\levelstartat9{\\leveltext\\'01\\'00;}") << u"９|１０|１１"_qs;
    QTest::newRow("leading zero") << list("\\levelnfc22\\levelstartat9{\\leveltext\\'02\\'00.;}")
                                  << u"09.|10.|11."_qs;
    // \pnstart sets the first number in old-style numbering.
    QTest::newRow("old-style start number")
        << QByteArray("{\\rtf1{\\*\\pn\\pnlvlbody\\pndec\\pnstart4{\\pntxta .}}a\\par b\\par}")
        << u"4.|5."_qs;
}

void RtfReaderTest::listNumbering()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument doc;
    QVERIFY(readRtf(rtf, doc));
    QCOMPARE(labels(doc), expected);
}

void RtfReaderTest::paper_data()
{
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<QString>("expected"); // width x height, margins left right top bottom, in points
    // RTF lengths are twips, 20 to a point: \paperw11906 is 595.3 and \margr567 is 28.35.
    QTest::newRow("the document's") << QByteArray(
        "\\paperw11906\\paperh16838\\margl1134\\margr567\\margt720\\margb360")
                                    << u"595.3x841.9 56.7 28.35 36 18"_qs;
    // Only the first section's page words count; the second section's \pgwsxn8000 is not used.
    // Margins that are not given keep their defaults.
    QTest::newRow("the first section's")
        << QByteArray("\\pgwsxn12240\\pghsxn15840\\marglsxn1440 a\\sect\\pgwsxn8000 b")
        << u"612x792 72 90 72 72"_qs;
    // \paperw wins over \pgwsxn, and the margins that are not given come from the defaults.
    QTest::newRow("the document's over the section's")
        << QByteArray("\\paperw12240\\pgwsxn8000\\paperh15840") << u"612x792 90 90 72 72"_qs;
    // With no page words the paper is the locale's, 612 x 792 for US English, with 90-point side
    // margins and 72 points at top and bottom.
    QTest::newRow("none: the locale's paper") << QByteArray() << u"612x792 90 90 72 72"_qs;
    // A margin of 0 is kept; the others keep their defaults.
    QTest::newRow("no margin") << QByteArray("\\margl0\\margr0") << u"612x792 0 0 72 72"_qs;
    // Margins that leave no room on the paper are dropped in favour of the defaults.
    QTest::newRow("margins wider than the paper")
        << QByteArray("\\paperw12240\\margl7000\\margr7000") << u"612x792 90 90 72 72"_qs;
    // Paper of no size falls back to the default.
    QTest::newRow("paper of no size") << QByteArray("\\paperw0\\paperh0") << u"612x792 90 90 72 72"_qs;
}

void RtfReaderTest::paper()
{
    QFETCH(QByteArray, words);
    QFETCH(QString, expected);
    const auto describe = [](const QTextDocument &doc) {
        // US English fixes the fallback paper, so the rows do not depend on the machine's locale.
        const PageSetup page = PageSetup::of(doc, QLocale(QLocale::English, QLocale::UnitedStates));
        return QStringLiteral("%1x%2 %3 %4 %5 %6")
            .arg(page.paper.width())
            .arg(page.paper.height())
            .arg(page.margins.left())
            .arg(page.margins.right())
            .arg(page.margins.top())
            .arg(page.margins.bottom());
    };
    QTextDocument doc;
    QVERIFY(readRtf("{\\rtf1" + words + " text\\par}", doc));
    QCOMPARE(describe(doc), expected);
    // Written back as read.
    QTextDocument again;
    // After writeRtf and a second read, the page setup comes back unchanged.
    QVERIFY(readRtf(writeRtf(doc), again));
    QCOMPARE(describe(again), expected);
}

void RtfReaderTest::longListGoesOnInNewLists()
{
    // Each paragraph that joins a list costs the document a visit of every
    // paragraph already in it; 20,000 items took half a minute before.
    const QByteArray numbered =
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid1}}"
        "{\\*\\listoverridetable{\\listoverride\\listid1\\ls2}}";
    QTextDocument doc;
    // 2,500 bullet items on \ls1, which the override table does not define, then 2,500 numbered
    // items on \ls2.
    QVERIFY(readRtf("{\\rtf1" + numbered + "\\pard\\ls1 " + QByteArray("item\\par ").repeated(2500)
                        + "\\pard\\ls2 " + QByteArray("n\\par ").repeated(2500) + "}",
                    doc));
    QCOMPARE(doc.blockCount(), 5000);
    QList<int> counts;
    QTextList *last = nullptr;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextList *list = block.textList();
        QVERIFY(list);
        // A new entry each time the block's list changes, holding that list's item count.
        if (list != last)
            counts << list->count();
        last = list;
    }
    // Bullets go on in a new list sooner: it looks the same.
    QCOMPARE(counts, QList<int>({1000, 1000, 500, 2000, 500}));
    QCOMPARE(doc.lastBlock().textList()->format().style(), QTextListFormat::ListDecimal);
    // The numbers go on in the new list.
    const QStringList shown = labels(doc).split(u'|').mid(2500);
    QCOMPARE(shown.value(1999), u"2000."_qs);
    QCOMPARE(shown.value(2000), u"2001."_qs);
    QCOMPARE(shown.last(), u"2500."_qs);
    // documentText shows the last number the same way.
    QVERIFY(documentText(doc).endsWith(u"\n2500.\tn"_qs));
}

void RtfReaderTest::numberedListNumbersOn()
{
    // 1,500 items of old-style numbering stay in one QTextList, and Qt's own label for the last
    // item reads 1500.
    const QByteArray rtf =
        "{\\rtf1{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}" + QByteArray("item\\par ").repeated(1500) + "}";
    QTextDocument doc;
    QVERIFY(readRtf(rtf, doc));
    QTextList *list = doc.begin().textList();
    QVERIFY(list);
    QCOMPARE(list->count(), 1500);
    QCOMPARE(doc.lastBlock().textList(), list);
    QCOMPARE(list->itemText(doc.lastBlock()), u"1500."_qs);
}

void RtfReaderTest::tables_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    // Each paragraph shows its cell as [row,column of rows x columns], with span added for a
    // merged cell, followed by its text. Paragraphs outside tables show only their text.
    QTest::newRow("two by two") << QByteArray(
        "{\\rtf1 before\\par\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell"
        "\\row\\trowd\\cellx1000\\cellx2000\\pard\\intbl c\\cell d\\cell\\row"
        "\\pard after\\par}") << u"before|[0,0 of 2x2]a|[0,1 of 2x2]b|[1,0 of 2x2]c|[1,1 of 2x2]d|after"_qs;
    // The empty paragraphs before and after the table give the leading and trailing |.
    QTest::newRow("paragraphs in a cell")
        << QByteArray("{\\rtf1\\trowd\\cellx1000\\pard\\intbl a\\par b\\cell\\row}")
        << u"|[0,0 of 1x1]a|[0,0 of 1x1]b|"_qs;
    QTest::newRow("empty cells") << QByteArray(
        "{\\rtf1\\trowd\\cellx1\\cellx2\\cellx3\\pard\\intbl\\cell\\cell c\\cell\\row}")
                                 << u"|[0,0 of 1x3]|[0,1 of 1x3]|[0,2 of 1x3]c|"_qs;
    // Cells past the last \cellx still count: one \cellx and three cells make three columns.
    QTest::newRow("fewer cellx than cells")
        << QByteArray("{\\rtf1\\trowd\\cellx1000\\pard\\intbl a\\cell b\\cell c\\cell\\row}")
        << u"|[0,0 of 1x3]a|[0,1 of 1x3]b|[0,2 of 1x3]c|"_qs;
    // The row definition may come after the cells it describes.
    QTest::newRow("row definition after the cells")
        << QByteArray("{\\rtf1\\intbl a\\cell b\\cell\\trowd\\cellx1\\cellx2\\row}")
        << u"|[0,0 of 1x2]a|[0,1 of 1x2]b|"_qs;
    // \itap2 puts the inner table in cell 0,0 of the outer one, whose prefix comes first. \nestrow
    // ends the inner row, and \itap1 goes back to the outer table.
    QTest::newRow("nested") << QByteArray(
        "{\\rtf1\\trowd\\cellx4000\\cellx8000\\pard\\intbl outer\\par"
        "\\pard\\intbl\\itap2 x\\nestcell y\\nestcell{\\*\\nesttableprops\\trowd"
        "\\cellx1000\\cellx2000\\nestrow}\\pard\\intbl\\itap1 \\cell z\\cell\\row}")
                            << u"|[0,0 of 1x2]outer|[0,0 of 1x2][0,0 of 1x2]x|[0,0 of 1x2][0,1 of 1x2]y"
                               "|[0,0 of 1x2]|[0,1 of 1x2]z|"_qs;
    // \clmgf and \clmrg merge cells across, \clvmgf and \clvmrg merge them down. The cells merged
    // away have no paragraph of their own.
    QTest::newRow("merged cells")
        << QByteArray(
               "{\\rtf1\\trowd\\clmgf\\cellx1\\clmrg\\cellx2\\clvmgf\\cellx3\\intbl a\\cell\\cell b\\cell\\row"
               "\\trowd\\cellx1\\cellx2\\clvmrg\\cellx3\\intbl c\\cell d\\cell\\cell\\row"
               "\\trowd\\clvmgf\\clmgf\\cellx1\\clmrg\\cellx2\\cellx3\\intbl e\\cell\\cell g\\cell\\row"
               "\\trowd\\clvmrg\\cellx1\\clvmrg\\clmrg\\cellx2\\cellx3\\intbl\\cell\\cell f\\cell\\row}")
        << u"|[0,0 of 4x3 span 1x2]a|[0,2 of 4x3 span 2x1]b|[1,0 of 4x3]c|[1,1 of 4x3]d"
           "|[2,0 of 4x3 span 2x2]e|[2,2 of 4x3]g|[3,2 of 4x3]f|"_qs;
    // Continuation marks with no first cell before them are ignored.
    QTest::newRow("merge marks out of place")
        << QByteArray("{\\rtf1\\trowd\\clmrg\\clvmrg\\cellx1\\cellx2\\intbl a\\cell b\\cell\\row}")
        << u"|[0,0 of 1x2]a|[0,1 of 1x2]b|"_qs;
    // A row cut off by the end of the data is still built.
    QTest::newRow("unfinished row") << QByteArray("{\\rtf1\\trowd\\cellx1\\intbl a\\cell b")
                                    << u"|[0,0 of 1x2]a|[0,1 of 1x2]b|"_qs;
    // \row outside a table does nothing.
    QTest::newRow("row without table") << QByteArray("{\\rtf1 a\\row b}") << u"ab"_qs;
}

void RtfReaderTest::tables()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument doc;
    QVERIFY(readRtf(rtf, doc));
    QStringList blocks;
    for (const QString &line : DocumentDump::full(doc).split(u'\n')) {
        // Lines that start with a space are text runs, whose text lies between their first two
        // quotes. Other lines are paragraphs, whose cell prefix is everything before '{'.
        if (line.startsWith(u' '))
            blocks.last() += line.section(u'"', 1, 1);
        else if (!line.isEmpty())
            blocks << line.left(line.indexOf(u'{'));
    }
    QCOMPARE(blocks.join(u'|'), expected);
}

void RtfReaderTest::tableWiderThanWordAllows()
{
    QByteArray rtf = "{\\rtf1\\intbl ";
    for (int i = 0; i < 66; ++i)
        rtf += QByteArray::number(i) + "\\cell ";
    QTextDocument doc;
    QVERIFY(readRtf(rtf + "\\row}", doc));
    // The table is the root frame's first child frame.
    auto *table = qobject_cast<QTextTable *>(doc.rootFrame()->childFrames().value(0));
    QVERIFY(table);
    // 66 cells in one row give 64 columns. The last column holds cells 63 to 65 as paragraphs,
    // which selectedText separates with U+2029.
    QCOMPARE(table->columns(), 64);
    QCOMPARE(table->rows(), 1);
    QTextCursor cell = table->cellAt(0, 63).firstCursorPosition();
    cell.setPosition(table->cellAt(0, 63).lastPosition(), QTextCursor::KeepAnchor);
    QCOMPARE(cell.selectedText(), u"63\u202964\u202965"_qs);
}

void RtfReaderTest::deepTablesStayShallow()
{
    // Ninety bytes nesting sixteen deep took seconds to lay out.
    QTextDocument doc;
    QVERIFY(readRtf("{\\rtf1 \\pard\\intbl\\itap16 c\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000"
                    "\\nestrow}\\cell\\row}",
                    doc));
    int depth = 0;
    for (QTextFrame *frame = doc.rootFrame(); !frame->childFrames().isEmpty();
         frame = frame->childFrames().first()) {
        QVERIFY(qobject_cast<QTextTable *>(frame->childFrames().first()));
        QCOMPARE(frame->childFrames().size(), 1);
        ++depth;
    }
    QCOMPARE(depth, 5);
    QCOMPARE(doc.toPlainText().remove(u'\n'), u"c"_qs);
}

void RtfReaderTest::unclosedGroupsAndLongWords()
{
    // Each group restates the format: one run, but a word too long for the
    // layout to wrap in reasonable time, so its paragraph is not wrapped.
    const QByteArray rtf = "{\\rtf1 " + QByteArray("{\\b0 a").repeated(12000) + "\\par "
                           + QByteArray("word ").repeated(4000) + "\\par "
                           + QByteArray("\\u25105?").repeated(12000) + "\\par "
                           + QByteArray("{\\b0 a").repeated(9000) + "}";
    QTextDocument doc;
    QVERIFY(readRtf(rtf, doc));
    // Four paragraphs: the unclosed groups run on across each \par.
    QCOMPARE(doc.blockCount(), 4);
    QList<bool> wrapped;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        wrapped << !block.blockFormat().nonBreakableLines();
    // Only the first paragraph, a single word of 12,000 letters, is not wrapped. The 4,000 short
    // words, the 12,000 CJK characters and the last 9,000 a's still are.
    QCOMPARE(wrapped, QList<bool>({false, true, true, true}));
    int fragments = 0;
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it)
        ++fragments;
    // All 12,000 groups restate the same format, so the first paragraph is a single fragment.
    QCOMPARE(fragments, 1);
    QCOMPARE(doc.begin().text(), QString(12000, u'a'));
}

void RtfReaderTest::groupsBeyondTheDepthLimit()
{
    // Each level that changes the format used to keep a state of its own: a
    // few megabytes of unclosed groups took hundreds of megabytes. Deep
    // down the text stays, its own formatting and destinations do not.
    const QByteArray deep = QByteArray("{\\i ").repeated(3000);
    QTextDocument doc;
    // 3,000 nested italic groups under \b. Deep down come text in groups of its own, an unknown
    // destination, a font table and 20,000 more unclosed groups.
    QVERIFY(readRtf("{\\rtf1 \\b " + deep
                        + "x{\\ul y}{\\*\\unknown hidden}"
                          "{\\fonttbl{\\f0 Font;}}{z}"
                        + QByteArray("{\\b0 a").repeated(20000) + "}",
                    doc));
    // Neither the unknown destination's text nor the font table's text shows.
    QCOMPARE(doc.toPlainText(), QStringLiteral("xyz") + QString(20000, u'a'));
    const QTextCharFormat x = formatOfX(doc);
    // x keeps the bold and italic that were set above the limit.
    QCOMPARE(x.fontWeight(), int(QFont::Bold));
    QVERIFY(x.fontItalic());
    QTextCursor cursor(&doc);
    // Position 2 reads the format of y, which does not get the underline its own group sets.
    cursor.setPosition(2);
    QCOMPARE(cursor.charFormat().fontUnderline(), false);
}

void RtfReaderTest::pictures_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    const QByteArray png = pngHex(QSize(4, 3));
    const QByteArray hex = png.toHex();
    // Goal sizes are twips, 15 to a pixel, so 1500 x 750 shows at 100 x 50.
    QTest::newRow("png hex at goal size")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip\\picw4\\pich3\\picwgoal1500\\pichgoal750\r\n" + hex + "}b}")
        << u"a / image 4x3 shown 100x50 / b"_qs;
    // \picscalex and \picscaley are percentages of the goal size: 50 % of 100 is 50 and 200 % of
    // 50 is 100.
    QTest::newRow("scaled") << QByteArray(
        "{\\rtf1{\\pict\\pngblip\\picwgoal1500\\pichgoal750\\picscalex50\\picscaley200 " + hex + "}}")
                            << u"image 4x3 shown 50x100"_qs;
    // Without a goal size the picture shows at its pixel size.
    QTest::newRow("no goal size") << QByteArray("{\\rtf1{\\pict\\pngblip " + hex + "}}")
                                  << u"image 4x3 shown 4x3"_qs;
    QTest::newRow("binary") << QByteArray("{\\rtf1{\\pict\\pngblip\\bin" + QByteArray::number(png.size())
                                          + " " + png + "}}")
                            << u"image 4x3 shown 4x3"_qs;
    // A \bin count one byte too long takes the closing brace as data. The picture still decodes
    // and the text after it is read.
    QTest::newRow("bin count swallowing the brace") << QByteArray(
        "{\\rtf1{\\pict\\pngblip\\bin" + QByteArray::number(png.size() + 1) + " " + png + "}after}")
                                                    << u"image 4x3 shown 4x3 / after"_qs;
    // Hex that follows a \bin still gives the picture.
    QTest::newRow("bin followed by hex")
        << QByteArray("{\\rtf1{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + hex + "}}")
        << u"image 4x3 shown 4x3"_qs;
    // The JPEG in \shppict is used, shown at 150 twips = 10, and the metafile in \nonshppict is
    // skipped.
    QTest::newRow("jpeg in shppict, metafile skipped")
        << QByteArray("{\\rtf1{\\*\\shppict{\\pict\\jpegblip\\picwgoal150\\pichgoal150 " +
                      [] {
                          QImage image(8, 8, QImage::Format_RGB32);
                          image.fill(Qt::blue);
                          QByteArray jpg;
                          QBuffer buffer(&jpg);
                          buffer.open(QIODevice::WriteOnly);
                          image.save(&buffer, "JPEG");
                          return jpg.toHex();
                      }()
                      + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}}")
        << u"image 8x8 shown 10x10"_qs;
    // A picture that is both in a shape's properties and in its \shprslt is inserted once.
    QTest::newRow("picture inside a shape")
        << QByteArray("{\\rtf1{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv{\\pict\\pngblip " + hex
                      + "}}}}{\\shprslt{\\*\\shppict{\\pict\\pngblip " + hex + "}}}}}")
        << u"image 4x3 shown 4x3"_qs;
    // EMF, WMF and pictures of no stated kind are not inserted.
    QTest::newRow("other kinds skipped")
        << QByteArray("{\\rtf1 a{\\pict\\emfblip 0102}{\\pict\\wmetafile8 0304}{\\pict 0506}b}") << u"ab"_qs;
    // An overlarge goal width is clamped, and a negative goal height falls back to the picture's 3
    // pixels.
    QTest::newRow("goal size clamped")
        << QByteArray("{\\rtf1{\\pict\\pngblip\\picwgoal2147483647\\pichgoal-5 " + hex + "}}")
        << u"image 4x3 shown 2112x3"_qs;
    QByteArray lying = png;
    // Width field of the IHDR chunk: claim 30000 x 30000 pixels.
    lying.replace(16, 8, QByteArray::fromHex("0000753000007530"));
    // The CRC over the chunk's type and data, bytes 12 to 28, is written into bytes 29 to 32. The
    // chunk stays well-formed, and only its size claim is false.
    lying.replace(29, 4, crc32(lying.mid(12, 17)));
    QTest::newRow("picture lying about its size")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip " + lying.toHex() + "}b}") << u"ab"_qs;
    // A PNG cut off after three bytes gives no picture.
    QTest::newRow("broken picture") << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e}b}") << u"ab"_qs;
}

void RtfReaderTest::pictures()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument doc;
    QVERIFY(readRtf(rtf, doc));
    QStringList runs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) {
                runs << it.fragment().text();
                continue;
            }
            const QTextImageFormat image = f.toImageFormat();
            const QImage picture =
                qvariant_cast<QImage>(doc.resource(QTextDocument::ImageResource, QUrl(image.name())));
            // Each picture as its pixel size and its shown size, rounded.
            runs << QStringLiteral("image %1x%2 shown %3x%4")
                        .arg(picture.width())
                        .arg(picture.height())
                        .arg(qRound(image.width()))
                        .arg(qRound(image.height()));
        }
    }
    QCOMPARE(runs.join(QStringLiteral(" / ")), expected);
}

void RtfReaderTest::hyperlink_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("href");
    // The link target comes from HYPERLINK in \fldinst, quoted or not.
    QTest::newRow("quoted") << QByteArray("{\\rtf1{\\field{\\*\\fldinst{HYPERLINK \"http://a.example/x\"}}"
                                          "{\\fldrslt{\\ul\\cf1 x}}} y}")
                            << u"http://a.example/x"_qs;
    // The \o switch and its argument are skipped on the way to the address.
    QTest::newRow("bare with switches")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \\\\o \"tip\" http://b.example}"
                      "{\\fldrslt x}}}")
        << u"http://b.example"_qs;
    // \l names a place in the document, so the target becomes #part2.
    QTest::newRow("local anchor") << QByteArray(
        "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \\\\l \"part2\"}{\\fldrslt x}}}")
                                  << u"#part2"_qs;
    // \plain in the field result leaves the link on.
    QTest::newRow("plain resets keep the link")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt\\plain\\b x}}}") << u"u"_qs;
    // Other fields make no link.
    QTest::newRow("other field") << QByteArray("{\\rtf1{\\field{\\*\\fldinst PAGE}{\\fldrslt x}}}")
                                 << QString();
}

void RtfReaderTest::hyperlink()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, href);
    QTextDocument doc;
    QVERIFY(readRtf(rtf, doc));
    const QTextCharFormat f = formatOfX(doc);
    QCOMPARE(f.isAnchor(), !href.isEmpty());
    QCOMPARE(f.anchorHref(), href);
    // Text after the field is no longer part of the link.
    QTextCursor end(&doc);
    end.movePosition(QTextCursor::End);
    // The format of the last character: it may be an anchor only when the document ends in the
    // link's x.
    QVERIFY(!end.charFormat().isAnchor() || doc.toPlainText().endsWith(u'x'));
}

void RtfReaderTest::titleKept()
{
    QTextDocument doc;
    QVERIFY(readRtf("{\\rtf1{\\info{\\title My \\'e9t\\'e9}{\\author Me}}text}", doc));
    // The \info title is decoded in the document's code page and kept as meta information, not as
    // body text.
    QCOMPARE(doc.metaInformation(QTextDocument::DocumentTitle), u"My été"_qs);
    QCOMPARE(doc.toPlainText(), u"text"_qs);
}

void RtfReaderTest::damagedData_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    // Text up to a cut-off end is kept.
    QTest::newRow("cut short") << QByteArray("{\\rtf1 abc\\par de") << u"abc|de"_qs;
    QTest::newRow("cut in a control word") << QByteArray("{\\rtf1 abc\\pa") << u"abc"_qs;
    QTest::newRow("escape at the end") << QByteArray("{\\rtf1 abc\\'") << u"abc"_qs;
    // An escape with only one hex digit left gives the character with that digit's value.
    QTest::newRow("half escape at the end") << QByteArray("{\\rtf1 abc\\'4") << u"abc\u0004"_qs;
    QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 abc\\") << u"abc"_qs;
    // A bad escape keeps the letters after it as text.
    QTest::newRow("bad escape") << QByteArray("{\\rtf1 a\\'zzb}") << u"azzb"_qs;
    // Extra closing braces do not end the reading; text is kept up to the last brace, so d after
    // it is dropped in the row below.
    QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 a}}b}") << u"ab"_qs;
    // Bytes after the final brace are ignored. The explicit length keeps the NUL in the data.
    QTest::newRow("bytes after the end")
        << QByteArray("{\\rtf1 a\\par}\r\n\0\x01\xff\\par garbage", 30) << u"a"_qs;
    QTest::newRow("text after a stray brace up to the last one")
        << QByteArray("{\\rtf1 a}b{\\i c}d") << u"abc"_qs;
    QTest::newRow("unterminated groups") << QByteArray("{\\rtf1 a{\\b b{\\i c") << u"abc"_qs;
    // Numbers too large for their parameter do not stop the text.
    QTest::newRow("overflowing numbers")
        << QByteArray("{\\rtf1\\fs99999999999999999999 a\\li-99999999999999999 b\\u99999999999 ?c}")
        << u"abc"_qs;
    // The huge skip count ends with its group, so d stays.
    QTest::newRow("huge uc") << QByteArray("{\\rtf1 {\\uc2147483647\\u1046 abc}d}") << u"Жd"_qs;
    // A \bin count past the end takes the rest of the data.
    QTest::newRow("huge bin") << QByteArray("{\\rtf1 a\\bin2147483647 xyz") << u"a"_qs;
    // A negative \bin takes nothing.
    QTest::newRow("negative bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << u"ab"_qs;
    // Raw and escaped NUL bytes are both dropped.
    QTest::newRow("nul bytes") << QByteArray("{\\rtf1 a\0b\\'00c}", 17) << u"abc"_qs;
    // Nesting stops at five tables, as in deepTablesStayShallow, and each level shows as an empty
    // paragraph before and after the cell's text.
    QTest::newRow("itap too deep") << QByteArray("{\\rtf1\\intbl\\itap100000 a\\nestcell}")
                                   << QString(5, u'|') + u'a' + QString(5, u'|');
    // 100,000 nested groups, with or without a change of state in each, keep their text.
    QTest::newRow("deep nesting") << QByteArray("{\\rtf1 " + QByteArray(100000, '{') + "deep"
                                                + QByteArray(100000, '}') + "}")
                                  << u"deep"_qs;
    QTest::newRow("deep nesting that changes state")
        << QByteArray("{\\rtf1 " + QByteArray(100000, '{').replace("{", "{\\b ") + "deep}") << u"deep"_qs;
    QTest::newRow("star alone") << QByteArray("{\\rtf1 {\\*}a}") << u"a"_qs;
    // An overlong control word is dropped together with its delimiting space.
    QTest::newRow("long control word") << QByteArray("{\\rtf1 \\" + QByteArray(1000, 'a') + " b}") << u"b"_qs;
}

void RtfReaderTest::damagedData()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(readText(rtf), expected);
}

QTEST_MAIN(RtfReaderTest)
#include "RtfReaderTest.moc"
