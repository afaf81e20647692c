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
    void defaultFormatApplies();
    void replacesContentAndUndo();
};

void PlainTextTest::decoding_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("paragraphs");
    QTest::newRow("empty") << QByteArray() << QStringList {u""_qs};
    QTest::newRow("crlf, lf and cr each end a paragraph")
        << QByteArray("a\r\nb\nc\rd") << QStringList {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
    QTest::newRow("lf cr is two breaks") << QByteArray("a\n\rb") << QStringList {u"a"_qs, u""_qs, u"b"_qs};
    QTest::newRow("trailing break") << QByteArray("a\r\n") << QStringList {u"a"_qs, u""_qs};
    QTest::newRow("nul dropped") << QByteArray("a\0b\0", 4) << QStringList {u"ab"_qs};
    QTest::newRow("utf-8") << QByteArray("Жук 我 😀") << QStringList {u"Жук 我 😀"_qs};
    QTest::newRow("utf-8 bom dropped") << QByteArray("\xEF\xBB\xBFx") << QStringList {u"x"_qs};
    QTest::newRow("windows-1252 when not utf-8")
        << QByteArray("caf\xe9 \x80\x96") << QStringList {u"café €–"_qs};
    QTest::newRow("undefined 1252 bytes kept")
        << QByteArray("\x81\x8d\x8f\x90\x9d") << QStringList {u"\u0081\u008d\u008f\u0090\u009d"_qs};
    QTest::newRow("cut utf-8 sequence is not utf-8")
        << QByteArray("ok \xe6\x88") << QStringList {u"ok æ\u02c6"_qs};
    QTest::newRow("rtf-looking text after other bytes") << QByteArray("x{\\rtf1 a}")
                                                        << QStringList {u"x{\\rtf1 a}"_qs};
    QTest::newRow("tabs and control characters kept")
        << QByteArray("a\tb\x01") << QStringList {u"a\tb\u0001"_qs};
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

void PlainTextTest::defaultFormatApplies()
{
    QTextCharFormat format;
    format.setFontFamilies({u"Courier New"_qs});
    format.setFontPointSize(10);
    QTextDocument doc;
    readPlainText("one\r\n\r\nthree", doc, format);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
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
    QVERIFY(doc.isUndoRedoEnabled());
}

QTEST_MAIN(PlainTextTest)
#include "PlainTextTest.moc"
