/*
 * Checks readPlainText, which replaces a document's content with decoded text bytes. Valid UTF-8
 * is read as UTF-8; anything else is read in the legacy code page that CodePage::forLocale picks
 * for the default locale. CR LF, LF and CR each end a paragraph, NUL bytes are dropped, and the
 * given character format applies to all the text. The loaded text leaves no undo step behind.
 */
#include "richtext/CodePage.h"
#include "richtext/DocumentIO.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace richtext;

class PlainTextTest : public QObject
{
    Q_OBJECT

private slots:
    void decoding_data();
    void decoding();
    void legacyCodePageFollowsTheLanguage_data();
    void legacyCodePageFollowsTheLanguage();
    void defaultFormatApplies();
    void replacesContentAndUndo();
};

void PlainTextTest::decoding_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("paragraphs");
    // An empty input still gives the one empty paragraph every QTextDocument has.
    QTest::newRow("empty") << QByteArray() << QStringList{u""_qs};
    QTest::newRow("crlf, lf and cr each end a paragraph")
        << QByteArray("a\r\nb\nc\rd") << QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
    // LF followed by CR is not a pair but two breaks, with an empty paragraph between them.
    QTest::newRow("lf cr is two breaks") << QByteArray("a\n\rb") << QStringList{u"a"_qs, u""_qs, u"b"_qs};
    // A break at the end leaves an empty last paragraph.
    QTest::newRow("trailing break") << QByteArray("a\r\n") << QStringList{u"a"_qs, u""_qs};
    QTest::newRow("nul dropped") << QByteArray("a\0b\0", 4) << QStringList{u"ab"_qs};
    QTest::newRow("utf-8") << QByteArray("Жук 我 😀") << QStringList{u"Жук 我 😀"_qs};
    // A leading UTF-8 byte order mark is not text.
    QTest::newRow("utf-8 bom dropped") << QByteArray("\xEF\xBB\xBFx") << QStringList{u"x"_qs};
    QTest::newRow("windows-1252 when not utf-8")
        << QByteArray("caf\xe9 \x80\x96") << QStringList{u"café €–"_qs};
    // Bytes that windows-1252 leaves undefined become the control characters with the same
    // numbers.
    QTest::newRow("undefined 1252 bytes kept")
        << QByteArray("\x81\x8d\x8f\x90\x9d") << QStringList{u"\u0081\u008d\u008f\u0090\u009d"_qs};
    // A UTF-8 sequence cut short at the end makes the whole input invalid UTF-8, so all of it is
    // read as windows-1252.
    QTest::newRow("cut utf-8 sequence is not utf-8")
        << QByteArray("ok \xe6\x88") << QStringList{u"ok æ\u02c6"_qs};
    // The RTF marker does not start the data, so it is read as text.
    QTest::newRow("rtf-looking text after other bytes")
        << QByteArray("x{\\rtf1 a}") << QStringList{u"x{\\rtf1 a}"_qs};
    QTest::newRow("tabs and control characters kept")
        << QByteArray("a\tb\x01") << QStringList{u"a\tb\u0001"_qs};
}

void PlainTextTest::decoding()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, paragraphs);
    QTextDocument doc;
    readPlainText(data, doc, QTextCharFormat());
    QStringList actual;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        actual << block.text();
    QCOMPARE(actual, paragraphs);
}

void PlainTextTest::legacyCodePageFollowsTheLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");
    const QByteArray high("\xc0\xe1\xe9");
    // The same three high bytes read differently under each locale's code page.
    QTest::newRow("ru") << u"ru_RU"_qs << 1251 << high << u"Абй"_qs;
    QTest::newRow("uk") << u"uk_UA"_qs << 1251 << high << u"Абй"_qs;
    QTest::newRow("sr") << u"sr_RS"_qs << 1251 << high << u"Абй"_qs;
    QTest::newRow("pl") << u"pl_PL"_qs << 1250 << high << u"Ŕáé"_qs;
    QTest::newRow("cs") << u"cs_CZ"_qs << 1250 << high << u"Ŕáé"_qs;
    QTest::newRow("el") << u"el_GR"_qs << 1253 << high << u"ΐαι"_qs;
    QTest::newRow("tr") << u"tr_TR"_qs << 1254 << QByteArray("\xd0\xfe") << u"Ğş"_qs;
    QTest::newRow("he") << u"he_IL"_qs << 1255 << QByteArray("\xe0") << u"א"_qs;
    QTest::newRow("ar") << u"ar_EG"_qs << 1256 << QByteArray("\xc7") << u"ا"_qs;
    QTest::newRow("fa") << u"fa_IR"_qs << 1256 << QByteArray("\xc7") << u"ا"_qs;
    QTest::newRow("lt") << u"lt_LT"_qs << 1257 << QByteArray("\xe0") << u"ą"_qs;
    QTest::newRow("vi") << u"vi_VN"_qs << 1258 << QByteArray("\xd0") << u"Đ"_qs;
    QTest::newRow("th") << u"th_TH"_qs << 874 << QByteArray("\xa1") << u"ก"_qs;
    QTest::newRow("ja") << u"ja_JP"_qs << 932 << QByteArray("\x89\xe4") << u"我"_qs;
    QTest::newRow("zh_CN") << u"zh_CN"_qs << 936 << QByteArray("\xce\xd2") << u"我"_qs;
    QTest::newRow("zh_TW") << u"zh_TW"_qs << 950 << QByteArray("\xa7\xda") << u"我"_qs;
    QTest::newRow("zh_HK") << u"zh_HK"_qs << 950 << QByteArray("\xa7\xda") << u"我"_qs;
    QTest::newRow("ko") << u"ko_KR"_qs << 949 << QByteArray("\xe4\xb2") << u"我"_qs;
    QTest::newRow("de") << u"de_DE"_qs << 1252 << high << u"Àáé"_qs;
    QTest::newRow("C") << u"C"_qs << 1252 << high << u"Àáé"_qs;
    // Valid UTF-8 is read as UTF-8 whatever the locale's code page.
    QTest::newRow("utf-8 stays utf-8") << u"ru_RU"_qs << 1251 << QByteArray("Жук") << u"Жук"_qs;
}

void PlainTextTest::legacyCodePageFollowsTheLanguage()
{
    QFETCH(QString, locale);
    QFETCH(int, codePage);
    QFETCH(QByteArray, data);
    QFETCH(QString, text);
    QCOMPARE(CodePage::forLocale(QLocale(locale)), codePage);
    // A default-constructed QLocale is the current default. It is put back before the comparison,
    // so a failing row does not leave the default changed for the rows after it.
    const QLocale before;
    // readPlainText goes by the default locale, so the row's locale is made the default around the
    // read.
    QLocale::setDefault(QLocale(locale));
    QTextDocument doc;
    readPlainText(data, doc, QTextCharFormat());
    QLocale::setDefault(before);
    QCOMPARE(doc.toPlainText(), text);
}

void PlainTextTest::defaultFormatApplies()
{
    QTextCharFormat format;
    format.setFontFamilies({u"Courier New"_qs});
    format.setFontPointSize(10);
    QTextDocument doc;
    // The empty middle line is a paragraph of its own, which makes three blocks.
    readPlainText("one\r\n\r\nthree", doc, format);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // The block's character format carries the size even for the empty paragraph, which has no
        // fragment to check.
        QCOMPARE(block.charFormat().fontPointSize(), 10.0);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            QCOMPARE(it.fragment().charFormat().fontFamilies(), format.fontFamilies());
    }
    QCOMPARE(doc.blockCount(), 3);
}

void PlainTextTest::replacesContentAndUndo()
{
    QTextDocument doc;
    QTextCursor(&doc).insertText(u"old"_qs);
    QVERIFY(doc.isUndoAvailable());
    readPlainText("new", doc, QTextCharFormat());
    QCOMPARE(doc.toPlainText(), u"new"_qs);
    // Loading is no edit that undo could take back.
    QVERIFY(!doc.isUndoAvailable());
    // Undo stays enabled: loading clears the history rather than switching it off.
    QVERIFY(doc.isUndoRedoEnabled());
}

QTEST_MAIN(PlainTextTest)
#include "PlainTextTest.moc"
