#include "BarsWindow.h"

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
Q_DECLARE_METATYPE(ActionClients::CaptionOptions)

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

private:
    ToolButton *button(int index) const { return m_window->toolBar->buttons().at(index); }

    BarsWindow *m_window = nullptr;
};

void TestToolBar::init()
{
    m_window = new BarsWindow;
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
    QCOMPARE(buttons.size(), 3);
    const QStringList captions = {"&Open...", "Save &As...", "E&xit"};
    const QStringList hints = {"Open|Opens an existing file", "Save As|Saves the active file with a new name",
                               "Exit|Quits the application"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(buttons.at(i)->item()->caption(), captions.at(i));
        QCOMPARE(buttons.at(i)->property("hint").toString(), hints.at(i));
        QVERIFY(buttons.at(i)->showsGlyph());
        QVERIFY(buttons.at(i)->showsCaption());
        QVERIFY(buttons.at(i)->isVisible());
    }
    QCOMPARE(buttons.at(0)->action(), m_window->action("FileOpen1"));
    // Left to right, one row at the designed width.
    QCOMPARE(buttons.at(0)->pos(), QPoint(1, 1));
    QCOMPARE(buttons.at(1)->x(), buttons.at(0)->geometry().right() + 1);
    QCOMPARE(m_window->toolBar->height(), 26);
}

void TestToolBar::rebuildingDropsTheOldButtons()
{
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

    QTest::newRow("selective, switch on") << Options::coSelective << true << 5 << true;
    QTest::newRow("selective, switch off") << Options::coSelective << false << 5 << false;
    QTest::newRow("selective, no glyph") << Options::coSelective << false << -1 << true;
    QTest::newRow("all, switch off") << Options::coAll << false << 5 << true;
    QTest::newRow("none, glyph") << Options::coNone << true << 5 << false;
    QTest::newRow("none, no glyph") << Options::coNone << true << -1 << true;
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
    QCOMPARE(button(0)->showsGlyph(), imageIndex >= 0);
}

void TestToolBar::wrapsOntoRowsWithALineBetween_data()
{
    QTest::addColumn<int>("narrowBy");
    QTest::addColumn<int>("rows");

    // Widths relative to the room the three buttons need in one row.
    QTest::newRow("exactly enough room") << 0 << 1;
    QTest::newRow("one pixel short") << 1 << 2;
    QTest::newRow("room for one button a row") << 10000 << 3;
}

void TestToolBar::wrapsOntoRowsWithALineBetween()
{
    QFETCH(int, narrowBy);
    QFETCH(int, rows);

    int needed = 2;
    for (ToolButton *b : m_window->toolBar->buttons())
        needed += b->width();
    m_window->resize(std::max(40, needed - narrowBy), 446);

    TActionToolBar *bar = m_window->toolBar;
    QTRY_COMPARE(bar->height(), 26 * rows + 1 * (rows - 1));
    QSet<int> tops;
    for (ToolButton *b : bar->buttons()) {
        QVERIFY(b->isVisible());
        QVERIFY(bar->rect().contains(b->geometry()) || b->width() > bar->width());
        tops.insert(b->y());
    }
    QCOMPARE(tops.size(), rows);
    // The window follows: the toolbar ends where the layout says.
    QCOMPARE(bar->y(), m_window->menuBar->height());

    const QImage image = bar->grab().toImage();
    const QColor line = bar->colors().shadowColor;
    for (int row = 1; row < rows; ++row)
        QCOMPARE(image.pixelColor(bar->width() - 2, row * 27 - 1).rgb(), line.rgb());
}

void TestToolBar::hotButtonIsFilledAndFramed()
{
    const ColorMap &colors = m_window->toolBar->colors();
    QEvent entered(Application::PointerEntered);
    QCoreApplication::sendEvent(button(0), &entered);
    QVERIFY(button(0)->isHot());
    QImage image = button(0)->grab().toImage();
    QCOMPARE(image.pixelColor(0, 0).rgb(), colors.btnFrameColor.rgb());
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
    QTest::mousePress(button(0), Qt::LeftButton);
    QTest::mouseMove(button(0), QPoint(-5, -5));
    QTest::mouseRelease(button(0), Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(m_window->executedAction(), QString());
}

void TestToolBar::disabledButtonDoesNothing()
{
    CountingAction *exit = m_window->action("FileExit1");
    exit->enabledRule = false;
    exit->setEnabled(false);
    QVERIFY(!button(2)->isEnabled());
    QTest::mouseClick(button(2), Qt::LeftButton);
    QCOMPARE(exit->executed, 0);
}

void TestToolBar::pointerGivesTheLongHint()
{
    QCursor::setPos(button(0)->mapToGlobal(button(0)->rect().center()));
    Application::idle();
    QCOMPARE(Application::hint(), QStringLiteral("Opens an existing file"));

    // The bar itself and the menu bar's items carry no hint.
    QCursor::setPos(m_window->toolBar->mapToGlobal(QPoint(m_window->toolBar->width() - 5, 5)));
    Application::idle();
    QCOMPARE(Application::hint(), QString());

    QCursor::setPos(button(2)->mapToGlobal(QPoint(3, 3)));
    Application::idle();
    QCOMPARE(Application::hint(), QStringLiteral("Quits the application"));
    MenuBarButton *file = m_window->menuBar->buttons().at(0);
    QCursor::setPos(file->mapToGlobal(file->rect().center()));
    Application::idle();
    QCOMPARE(Application::hint(), QString());
}

QTEST_MAIN(TestToolBar)
#include "tst_toolbar.moc"
