/*
 * Tests ShapedBlocks, which keeps shaped glyphs on a bounded set of paragraph layouts. A paint
 * through DocumentLayout should turn on the layout cache only for paragraphs inside the clip.
 * Keeping more blocks than the limits allow gives up those kept longest ago. Entries must leave
 * the list when their blocks are deleted, and stay harmless when the list goes first. Each test
 * builds its document with paragraphs(), so block numbers match paragraph numbers.
 */
#include "textlayout/DocumentLayout.h"
#include "textlayout/ShapedBlocks.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtGui/private/qtextengine_p.h>

#include <memory>

namespace {

// Builds count paragraphs of length repeated letters, the letter cycling from a to z by paragraph
// number, joined by newlines so that each is one block; for example, paragraphs(3, 2) gives
// "aa\nbb\ncc".
std::unique_ptr<QTextDocument> paragraphs(int count, int length)
{
    auto doc = std::make_unique<QTextDocument>();
    QStringList text;
    for (int i = 0; i < count; ++i)
        text << QString(length, QChar(u'a' + i % 26));
    doc->setPlainText(text.join(u'\n'));
    return doc;
}

// User data of another kind, used to check that keep() leaves data it did not set in place.
class ForeignData : public QTextBlockUserData
{};

} // namespace

class TestShapedBlocks : public QObject
{
    Q_OBJECT

private slots:
    void shownParagraphsKeepTheirGlyphs();
    void keepsWithinItsBudget_data();
    void keepsWithinItsBudget();
    void entriesGoWithTheirBlocks();
};

// What a paint shapes stays for the next paint of the paragraphs shown,
// and only of those.
void TestShapedBlocks::shownParagraphsKeepTheirGlyphs()
{
    std::unique_ptr<QTextDocument> doc = paragraphs(400, 30);
    auto *layout = new DocumentLayout(doc.get());
    doc->setDocumentLayout(layout);
    // At this width each 30-character paragraph lies near the top only for the first few blocks,
    // so block 300 sits far below the 200-pixel clip.
    doc->setTextWidth(300);
    QImage image(300, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, 0, 300, 200);
    layout->draw(&painter, context);
    // Block 2 is near the top of the first page, inside the painted clip.
    const QTextLayout *shown = doc->findBlockByNumber(2).layout();
    QVERIFY(shown->cacheEnabled());
    QVERIFY(shown->engine()->layoutData);
    // Block 300 was never painted, so its layout must not have been kept.
    QVERIFY(!doc->findBlockByNumber(300).layout()->cacheEnabled());
}

void TestShapedBlocks::keepsWithinItsBudget_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("length");
    QTest::newRow("many short paragraphs") << 3000 << 10;
    // Each paragraph is half the budget, so only a few of the five can be kept at once.
    QTest::newRow("a few long ones") << 5 << int(ShapedBlocks::budget / 2);
}

// Paragraphs kept longest ago give their glyphs up: as many paragraphs,
// and as many characters, as the budget allows, and the one kept last.
void TestShapedBlocks::keepsWithinItsBudget()
{
    QFETCH(int, count);
    QFETCH(int, length);
    std::unique_ptr<QTextDocument> doc = paragraphs(count, length);
    ShapedBlocks shaped;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        shaped.keep(block);
        // Itemizing after keep() gives each layout shaping data, which an eviction must then free.
        block.layout()->engine()->itemize();
    }
    QVERIFY(shaped.count() <= ShapedBlocks::maximumCount);
    // The characters kept may pass the budget by at most one paragraph's length plus one.
    QVERIFY(shaped.characters() <= ShapedBlocks::budget + length + 1);
    QVERIFY(doc->lastBlock().layout()->cacheEnabled());
    const QTextLayout *first = doc->firstBlock().layout();
    // The first block, kept longest ago, must have lost its cache, its shaping data and the user
    // data that keep() had attached.
    QVERIFY(!first->cacheEnabled());
    QVERIFY(!first->engine()->layoutData);
    QCOMPARE(doc->firstBlock().userData(), nullptr);
}

// An entry leaves the list with its block, and stays harmless on its
// block when the list goes first; another user's data is left alone.
void TestShapedBlocks::entriesGoWithTheirBlocks()
{
    std::unique_ptr<QTextDocument> doc = paragraphs(50, 20);
    auto shaped = std::make_unique<ShapedBlocks>();
    auto *foreign = new ForeignData;
    doc->findBlockByNumber(7).setUserData(foreign);
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        shaped->keep(block);
    // 49 of 50, because block 7 already carries foreign data and is not kept.
    QCOMPARE(shaped->count(), 49);
    QCOMPARE(doc->findBlockByNumber(7).userData(), foreign);

    QTextCursor cursor(doc.get());
    // Removing from the start of block 10 to the start of block 40 deletes blocks 10 to 39, so 30
    // entries go and 49 − 30 = 19 remain.
    cursor.setPosition(doc->findBlockByNumber(10).position());
    cursor.setPosition(doc->findBlockByNumber(40).position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QCOMPARE(shaped->count(), 19);
    // Block 3 is already kept, so keeping it again adds no entry.
    shaped->keep(doc->findBlockByNumber(3));
    QCOMPARE(shaped->count(), 19);

    // The list is destroyed while its entries still sit on blocks; clearing the document and
    // freeing it afterwards must not reach the destroyed list.
    shaped.reset();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    doc.reset();
}

QTEST_MAIN(TestShapedBlocks)
#include "tst_shapedblocks.moc"
