#include "textlayout/DocumentLayout.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtGui/private/qtextengine_p.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Words of every length, in a paragraph of about `length` characters.
QString words(int length)
{
    static const QStringList vocabulary = {
        QStringLiteral("a"),       QStringLiteral("the"),        QStringLiteral("quick"),
        QStringLiteral("brown"),   QStringLiteral("jumps"),      QStringLiteral("over"),
        QStringLiteral("lazy"),    QStringLiteral("dog's"),      QStringLiteral("extraordinarily"),
        QStringLiteral("report,"), QStringLiteral("growth"),     QStringLiteral("(region)"),
        QStringLiteral("42"),      QStringLiteral("well-known"), QStringLiteral("internationalisation"),
    };
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += vocabulary.at((i * 7) % vocabulary.size()) + u' ';
    return text;
}

QString hebrew(int length)
{
    QString text;
    while (text.size() < length)
        text += QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d1\u05e8\u05d9\u05ea and more ");
    return text;
}

struct Laid
{
    std::unique_ptr<QTextDocument> doc = std::make_unique<QTextDocument>();
    DocumentLayout *layout = nullptr;

    explicit Laid(const QString &text)
    {
        doc->setPlainText(text);
        layout = new DocumentLayout(doc.get());
        doc->setDocumentLayout(layout);
        doc->setTextWidth(300);
        layout->layoutAll();
    }
};

struct Line
{
    QString place;
    qreal natural = 0;
};

// Each line of the document: where it starts and ends, stands and how wide
// it is, and its natural width.
std::vector<Line> lines(QTextDocument &doc)
{
    std::vector<Line> found;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        doc.documentLayout()->blockBoundingRect(block);
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            found.push_back({QStringLiteral("%1.%2: %3+%4 at %5,%6 width %7 height %8")
                                 .arg(block.blockNumber())
                                 .arg(i)
                                 .arg(line.textStart())
                                 .arg(line.textLength())
                                 .arg(line.x())
                                 .arg(line.y())
                                 .arg(line.width())
                                 .arg(line.height()),
                             line.naturalTextWidth()});
        }
    }
    return found;
}

// The first line that differs; empty when none does. Kept below an edit, a
// line's natural width is the one measured before it, which can differ by
// the kerning of a pair of letters.
QString firstDifference(const std::vector<Line> &actual, const std::vector<Line> &expected)
{
    for (size_t i = 0; i < qMax(actual.size(), expected.size()); ++i) {
        const Line a = i < actual.size() ? actual[i] : Line{};
        const Line e = i < expected.size() ? expected[i] : Line{};
        if (a.place != e.place || std::abs(a.natural - e.natural) >= 1)
            return QStringLiteral("line %1 of %2: %3 natural %4, expected %5 natural %6")
                .arg(i)
                .arg(actual.size())
                .arg(a.place)
                .arg(a.natural)
                .arg(e.place)
                .arg(e.natural);
    }
    return {};
}

} // namespace

class TestLongParagraphs : public QObject
{
    Q_OBJECT

private slots:
    void editGivesTheLinesOfAFreshLayout_data();
    void editGivesTheLinesOfAFreshLayout();
    void untouchedLinesAreNotLaidOutAgain();
};

void TestLongParagraphs::editGivesTheLinesOfAFreshLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    const QString prose = words(9000);
    const QString word = QString(20000, u'w');
    const QString twoWords = QString(10000, u'a') + u' ' + QString(10000, u'b');
    const int space = int(prose.indexOf(u' ', 4000));
    QTest::newRow("words, typed in the middle") << prose << 4000 << 0 << QStringLiteral("x");
    QTest::newRow("words, Backspace in the middle") << prose << 4000 << 1 << QString();
    QTest::newRow("words, two joined") << prose << space << 1 << QString();
    QTest::newRow("words, a long word typed") << prose << space << 0 << QString(400, u'q');
    QTest::newRow("words, typed at the start") << prose << 0 << 0 << QStringLiteral("x");
    QTest::newRow("words, typed at the end") << prose << int(prose.size()) << 0 << QStringLiteral("x");
    QTest::newRow("words, lines removed") << prose << 3000 << 700 << QString();
    QTest::newRow("words, a line break typed") << prose << 4000 << 0 << QString(QChar::LineSeparator);
    QTest::newRow("words, pasted") << prose << 4000 << 0 << words(2500);
    QTest::newRow("words, everything after removed")
        << prose << 4000 << int(prose.size()) - 4000 << QString();
    QTest::newRow("long word, typed in the middle") << word << 10000 << 0 << QStringLiteral("x");
    QTest::newRow("long word, split") << word << 10000 << 0 << QStringLiteral(" ");
    QTest::newRow("long word, split near its start") << word << 3000 << 0 << QStringLiteral(" ");
    QTest::newRow("long word, Backspace near its end") << word << 19000 << 1 << QString();
    QTest::newRow("long words, joined") << twoWords << 10000 << 1 << QString();
    QTest::newRow("words before a long word") << prose + word << 8500 << 0 << QStringLiteral("xyz");
    QTest::newRow("right-to-left, typed") << hebrew(9000) << 4000 << 0 << QStringLiteral("x");
}

// Laid out again only around the edit, a long paragraph has the lines a
// layout from scratch gives its new text.
void TestLongParagraphs::editGivesTheLinesOfAFreshLayout()
{
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    Laid edited(text);
    QTextCursor cursor(edited.doc.get());
    cursor.setPosition(at);
    cursor.setPosition(at + removed, QTextCursor::KeepAnchor);
    cursor.insertText(inserted);
    // The paragraph's own text: a plain text copy would make a line
    // separator a paragraph.
    Laid fresh(edited.doc->firstBlock().text());
    const QString difference = firstDifference(lines(*edited.doc), lines(*fresh.doc));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(edited.layout->documentSize(), fresh.layout->documentSize());
}

// After a key in the middle of a long paragraph, the text far from it is
// not shaped again: its lines were kept.
void TestLongParagraphs::untouchedLinesAreNotLaidOutAgain()
{
    Laid laid(words(60000));
    QTextBlock block = laid.doc->firstBlock();
    // Keeps what the layout shapes, to see which parts it shaped.
    block.layout()->setCacheEnabled(true);
    QTextCursor cursor(laid.doc.get());
    cursor.setPosition(30000);
    cursor.insertText(QStringLiteral("typed"));
    laid.layout->blockBoundingRect(block);
    const QTextEngine *engine = block.layout()->engine();
    QVERIFY(engine->layoutData);
    const QScriptItemArray &items = engine->layoutData->items;
    QVERIFY(items.size() > 4);
    const int middle = engine->findItem(30000);
    QVERIFY(items.at(middle).num_glyphs > 0);
    QCOMPARE(items.first().num_glyphs, 0);
    QCOMPARE(items.last().num_glyphs, 0);
}

QTEST_MAIN(TestLongParagraphs)
#include "tst_longparagraphs.moc"
