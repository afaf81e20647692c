/*
 * Qt Test cases for the toolbar built from the layout store's first action bar entry: which
 * buttons it makes, how it wraps, how buttons paint and what clicks and pointer moves do. Each
 * test gets a fresh, shown TestWindow from init, which cleanup deletes. Many cases change the
 * ActionBarItem or its client items, call buildFrom to rebuild the buttons and read them back
 * through button(). The pixelsOf and glyphColour helpers find a glyph in a grab by its colour,
 * since each test glyph is filled with one colour chosen by its image index.
 */
#include "TestWindow.h"

#include "bars/ColorMap.h"
#include "bars/MenuBarButton.h"
#include "bars/TActionMainMenuBar.h"
#include "bars/TActionToolBar.h"
#include "bars/ToolButton.h"
#include "framework/Application.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/ActionClientItem.h"
#include "layoutstore/TActionManager.h"

#include <QPointer>
#include <QTest>
#include <QTextEdit>

using Options = ActionClients::CaptionOptions;
// Registering the caption-option and glyph-layout enums lets QFETCH carry them in data rows.
Q_DECLARE_METATYPE(ActionClients::CaptionOptions)
Q_DECLARE_METATYPE(ActionBarItem::GlyphLayout)

class TestToolBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buildsOneButtonPerItem();
    void rebuildingDropsTheOldButtons();
    void captionRule_data();
    void captionRule();
    void wrapsOntoRowsWithALineBetween_data();
    void wrapsOntoRowsWithALineBetween();
    void hotButtonIsFilledAndFramed();
    void clickExecutesTheAction();
    void releaseOutsideTheButtonDoesNothing();
    void disabledButtonDoesNothing();
    void pointerGivesTheLongHint();
    void entrySettingsFromTheLayout();
    void glyphLayout_data();
    void glyphLayout();
    void buttonWithoutItsActionIsEmptyAndDisabled();
    void disabledGlyphInTheDisabledColour();

private:
    // Each rebuild replaces the buttons, so after every buildFrom they are fetched again through
    // this helper instead of being cached.
    ToolButton *button(int index) const { return m_window->toolBar->buttons().at(index); }

    TestWindow *m_window = nullptr;
};

void TestToolBar::init()
{
    m_window = new TestWindow;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestToolBar::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestToolBar::buildsOneButtonPerItem()
{
    const QList<ToolButton *> &buttons = m_window->toolBar->buttons();
    // The first action bar holds three items: Open, Save As and Exit.
    QCOMPARE(buttons.size(), 3);
    const QStringList captions = {"&Open...", "Save &As...", "E&xit"};
    const QStringList hints = {"Open|Opens an existing file", "Save As|Saves the active file with a new name",
                               "Exit|Quits the application"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(buttons.at(i)->item()->caption(), captions.at(i));
        // The hint property joins the short and long texts with a bar; pointerGivesTheLongHint
        // shows that only the part after the bar reaches Application::hint.
        QCOMPARE(buttons.at(i)->property("hint").toString(), hints.at(i));
        QVERIFY(buttons.at(i)->showsGlyph());
        QVERIFY(buttons.at(i)->showsCaption());
        QVERIFY(buttons.at(i)->isVisible());
    }
    QCOMPARE(buttons.at(0)->action(), m_window->action("FileOpen1"));
    // Left to right, one row at the designed width.
    QCOMPARE(buttons.at(0)->pos(), QPoint(1, 1));
    QCOMPARE(buttons.at(1)->x(), buttons.at(0)->geometry().right() + 1);
    // 26 pixels is the height of one row; wrapsOntoRowsWithALineBetween scales it by the number of
    // rows.
    QCOMPARE(m_window->toolBar->height(), 26);
}

void TestToolBar::rebuildingDropsTheOldButtons()
{
    // A QPointer turns null once its widget is deleted, which proves that the rebuild destroyed
    // the old buttons instead of reusing them.
    QPointer<ToolButton> old = button(0);
    ActionBarItem *entry = m_window->manager->actionBars().at(0);
    m_window->toolBar->buildFrom(entry);
    QVERIFY(old.isNull());
    QCOMPARE(m_window->toolBar->buttons().size(), 3);
}

void TestToolBar::captionRule_data()
{
    QTest::addColumn<Options>("options");
    QTest::addColumn<bool>("showCaption");
    QTest::addColumn<int>("imageIndex");
    QTest::addColumn<bool>("shown");

    // In these rows, Selective follows the item's own switch unless the item has no glyph (image
    // index -1), in which case the caption shows anyway; All shows it despite the switch, and None
    // shows it only when there is no glyph.
    QTest::newRow("selective, switch on") << Options::Selective << true << 5 << true;
    QTest::newRow("selective, switch off") << Options::Selective << false << 5 << false;
    QTest::newRow("selective, no glyph") << Options::Selective << false << -1 << true;
    QTest::newRow("all, switch off") << Options::All << false << 5 << true;
    QTest::newRow("none, glyph") << Options::None << true << 5 << false;
    QTest::newRow("none, no glyph") << Options::None << true << -1 << true;
}

void TestToolBar::captionRule()
{
    QFETCH(Options, options);
    QFETCH(bool, showCaption);
    QFETCH(int, imageIndex);

    ActionBarItem *entry = m_window->manager->actionBars().at(0);
    entry->items().setCaptionOptions(options);
    entry->items().at(0)->setShowCaption(showCaption);
    entry->items().at(0)->setImageIndex(imageIndex);
    m_window->toolBar->buildFrom(entry);
    QTEST(button(0)->showsCaption(), "shown");
    // showsGlyph depends on the image index alone: any non-negative index gives a glyph.
    QCOMPARE(button(0)->showsGlyph(), imageIndex >= 0);
}

void TestToolBar::wrapsOntoRowsWithALineBetween_data()
{
    QTest::addColumn<int>("narrowBy");
    QTest::addColumn<int>("rows");

    // Widths relative to the room the three buttons need in one row.
    QTest::newRow("exactly enough room") << 0 << 1;
    QTest::newRow("one pixel short") << 1 << 2;
    // 10000 drives the width down to the 40-pixel floor, narrow enough to put each button on its
    // own row.
    QTest::newRow("room for one button a row") << 10000 << 3;
}

void TestToolBar::wrapsOntoRowsWithALineBetween()
{
    QFETCH(int, narrowBy);
    QFETCH(int, rows);

    // The 2 allows one pixel of margin on each side, to match the first button at x = 1.
    int needed = 2;
    for (ToolButton *b : m_window->toolBar->buttons())
        needed += b->width();
    // With buttons 60, 70 and 50 wide, needed is 182; narrowing by 1 gives 181, which forces a
    // second row.
    m_window->resize(std::max(40, needed - narrowBy), 446);

    TActionToolBar *bar = m_window->toolBar;
    // Rows are 26 high with a 1-pixel line between them, so two rows give 53 and three give 80;
    // QTRY waits for the relayout after the resize.
    QTRY_COMPARE(bar->height(), 26 * rows + 1 * (rows - 1));
    QSet<int> tops;
    for (ToolButton *b : bar->buttons()) {
        QVERIFY(b->isVisible());
        // A button wider than the whole bar cannot fit, so it is the one case allowed to stick
        // out.
        QVERIFY(bar->rect().contains(b->geometry()) || b->width() > bar->width());
        tops.insert(b->y());
    }
    // Counting distinct top edges gives the number of rows actually in use.
    QCOMPARE(tops.size(), rows);
    // The window follows: the toolbar ends where the layout says.
    QCOMPARE(bar->y(), m_window->menuBar->height());

    const QImage image = bar->grab().toImage();
    const QColor line = bar->colors().shadowColor;
    // Each row takes 27 pixels with its line, so the line below row n is at y = 27n - 1, for
    // example 26 below the first row; the check reads near the right edge.
    for (int row = 1; row < rows; ++row)
        QCOMPARE(image.pixelColor(bar->width() - 2, row * 27 - 1).rgb(), line.rgb());
}

void TestToolBar::hotButtonIsFilledAndFramed()
{
    const ColorMap &colors = m_window->toolBar->colors();
    // The application's own PointerEntered event, sent directly, makes the button hot without
    // moving the real cursor.
    QEvent entered(Application::PointerEntered);
    QCoreApplication::sendEvent(button(0), &entered);
    QVERIFY(button(0)->isHot());
    QImage image = button(0)->grab().toImage();
    QCOMPARE(image.pixelColor(0, 0).rgb(), colors.buttonFrameColor.rgb());
    // When hot, the edge pixel is the button frame and the inside is the selected fill; after
    // PointerLeft the corner goes back to the plain bar colour.
    QCOMPARE(image.pixelColor(button(0)->width() - 2, 1).rgb(), colors.selectedColor.rgb());

    QEvent left(Application::PointerLeft);
    QCoreApplication::sendEvent(button(0), &left);
    QVERIFY(!button(0)->isHot());
    image = button(0)->grab().toImage();
    QCOMPARE(image.pixelColor(0, 0).rgb(), colors.color.rgb());
}

void TestToolBar::clickExecutesTheAction()
{
    QTest::mouseClick(button(1), Qt::LeftButton);
    QCOMPARE(m_window->executedAction(), QStringLiteral("FileSaveAs1"));
}

void TestToolBar::releaseOutsideTheButtonDoesNothing()
{
    // Pressing, dragging out to (-5,-5) and releasing there cancels the click, so nothing runs.
    QTest::mousePress(button(0), Qt::LeftButton);
    QTest::mouseMove(button(0), QPoint(-5, -5));
    QTest::mouseRelease(button(0), Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(m_window->executedAction(), QString());
}

void TestToolBar::disabledButtonDoesNothing()
{
    m_window->standIn("FileExit1").enabledRule = false;
    m_window->action("FileExit1")->setEnabled(false);
    QVERIFY(!button(2)->isEnabled());
    // The click on the disabled Exit button must not execute its action.
    QTest::mouseClick(button(2), Qt::LeftButton);
    QCOMPARE(m_window->standIn("FileExit1").executed, 0);
}

void TestToolBar::pointerGivesTheLongHint()
{
    // Moving the real cursor and then calling Application::idle lets the idle pass set the hint
    // from whatever lies under the pointer.
    QCursor::setPos(button(0)->mapToGlobal(button(0)->rect().center()));
    Application::idle();
    QCOMPARE(Application::hint(), QStringLiteral("Opens an existing file"));

    // The bar itself and the menu bar's items carry no hint.
    QCursor::setPos(m_window->toolBar->mapToGlobal(QPoint(m_window->toolBar->width() - 5, 5)));
    Application::idle();
    QCOMPARE(Application::hint(), QString());

    // A point near Exit's corner, not at its centre, still gives Exit's hint.
    QCursor::setPos(button(2)->mapToGlobal(QPoint(3, 3)));
    Application::idle();
    QCOMPARE(Application::hint(), QStringLiteral("Quits the application"));
    MenuBarButton *file = m_window->menuBar->buttons().at(0);
    QCursor::setPos(file->mapToGlobal(file->rect().center()));
    Application::idle();
    QCOMPARE(Application::hint(), QString());
}

namespace {

// The box of the pixels of `colour` in `image`; null when there are none.
QRect pixelsOf(const QImage &image, const QColor &colour)
{
    // A default QRect is null, so an image that lacks the colour gives a null result; |= grows the
    // box to take in each match.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // rgb() drops alpha, so only the colour channels have to match.
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The colour of the test window's glyph `index`.
QColor glyphColour(int index)
{
    // The hue steps 40 degrees per index at fixed saturation and value; index 5, for example, has
    // hue 200.
    return QColor::fromHsv(index * 40, 200, 200);
}

} // namespace

void TestToolBar::entrySettingsFromTheLayout()
{
    ActionBarItem *entry = m_window->manager->actionBars().at(0);
    TActionToolBar *bar = m_window->toolBar;
    // The stored value 0x0000FF paints as red, so the entry keeps red in the low byte.
    entry->setColor(0x0000FF);
    bar->buildFrom(entry);
    QCOMPARE(bar->grab().toImage().pixelColor(bar->width() - 3, 3).rgb(), QColor(Qt::red).rgb());

    // Every buildFrom takes the bar's visibility from the entry, whether that shows the bar or
    // hides it.
    entry->setVisible(false);
    bar->buildFrom(entry);
    QVERIFY(!bar->isVisible());
    entry->setVisible(true);
    bar->buildFrom(entry);
    QVERIFY(bar->isVisible());
}

void TestToolBar::glyphLayout_data()
{
    QTest::addColumn<ActionBarItem::GlyphLayout>("layout");
    QTest::addColumn<QString>("side");

    // Each row names the side of the button's centre on which the whole glyph must lie.
    QTest::newRow("left") << ActionBarItem::GlyphLayout::Left << "left";
    QTest::newRow("right") << ActionBarItem::GlyphLayout::Right << "right";
    QTest::newRow("top") << ActionBarItem::GlyphLayout::Top << "top";
    QTest::newRow("bottom") << ActionBarItem::GlyphLayout::Bottom << "bottom";
}

void TestToolBar::glyphLayout()
{
    QFETCH(ActionBarItem::GlyphLayout, layout);
    QFETCH(QString, side);
    ActionBarItem *entry = m_window->manager->actionBars().at(0);
    entry->setGlyphLayout(layout);
    m_window->toolBar->buildFrom(entry);
    const QImage image = button(0)->grab().toImage();
    // Button 0 carries glyph 5, so its pixels are found by glyph 5's colour.
    const QRect glyph = pixelsOf(image, glyphColour(5));
    QVERIFY(!glyph.isNull());
    const QPoint centre = image.rect().center();
    if (side == QLatin1String("left"))
        QVERIFY(glyph.right() < centre.x());
    else if (side == QLatin1String("right"))
        QVERIFY(glyph.left() > centre.x());
    else if (side == QLatin1String("top"))
        QVERIFY(glyph.bottom() < centre.y());
    else
        QVERIFY(glyph.top() > centre.y());
}

void TestToolBar::buttonWithoutItsActionIsEmptyAndDisabled()
{
    // What a layout file naming an action the window lacks leaves.
    ActionBarItem *entry = m_window->manager->actionBars().at(0);
    // Item 1 is Save As; with its action and caption cleared, it is built as a button with no
    // glyph, no hot fill and no effect.
    ActionClientItem *item = entry->items().at(1);
    item->setAction(nullptr);
    item->setCaption(QString());
    m_window->toolBar->buildFrom(entry);

    QVERIFY(!button(1)->isEnabled());
    QVERIFY(!button(1)->showsGlyph());
    // Even when the button is made hot, neither glyph 6 nor the selected fill shows.
    QEvent entered(Application::PointerEntered);
    QCoreApplication::sendEvent(button(1), &entered);
    const QImage image = button(1)->grab().toImage();
    QVERIFY(pixelsOf(image, glyphColour(6)).isNull());
    QVERIFY(pixelsOf(image, m_window->toolBar->colors().selectedColor).isNull());
    QTest::mouseClick(button(1), Qt::LeftButton);
    QCOMPARE(item->usageCount(), 0);
    QCOMPARE(m_window->executedAction(), QString());
}

void TestToolBar::disabledGlyphInTheDisabledColour()
{
    m_window->action("FileExit1")->setEnabled(false);
    const ColorMap &colors = m_window->toolBar->colors();
    const QImage image = button(2)->grab().toImage();
    // The test glyphs fill 12 x 12 pixels; disabled, the shape is drawn in
    // one colour and nothing else.
    const QRect shape = pixelsOf(image, colors.disabledColor);
    // The box of disabled-colour pixels is exactly the 12 x 12 shape, and glyph 7's own colour is
    // absent.
    QCOMPARE(shape.size(), QSize(12, 12));
    QVERIFY(pixelsOf(image, glyphColour(7)).isNull());
    // The pixel just past the shape's bottom-right corner stays in the bar colour.
    QCOMPARE(image.pixelColor(shape.bottomRight() + QPoint(1, 1)).rgb(), colors.color.rgb());
}

QTEST_MAIN(TestToolBar)
#include "tst_toolbar.moc"
