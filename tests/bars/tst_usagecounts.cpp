/*
 * Qt Test cases for the usage counts the layout store keeps on menu and toolbar items when
 * commands are chosen by keyboard or pointer. init sets the session count to 5 before showing the
 * window, so any counted use stamps lastSession with 5. The keyboard cases open a menu with Alt
 * and an access key, then type the remaining keys from a zero timer that runs inside the menu's
 * loop, where a scope guard ends menu mode so the blocked key click can return. Each case then
 * checks the chosen row, its top item and the total across every item.
 */
#include "TestWindow.h"

#include "bars/DropDownMenu.h"
#include "bars/MenuBarButton.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"
#include "bars/TActionToolBar.h"
#include "bars/ToolButton.h"
#include "layoutstore/ActionBars.h"
#include "layoutstore/ActionClientItem.h"
#include "layoutstore/TActionManager.h"

#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using Keys = QList<int>;

class TestUsageCounts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keyboardUse_data();
    void keyboardUse();
    void clickCountsOnce();
    void toolBarClickCountsOnlyItsItem();

private:
    // topItem here returns the layout item behind a menu bar button, not the button, and rowItem
    // indexes that item's children.
    ActionClientItem *topItem(int index) const { return m_window->menuBar->buttons().at(index)->item(); }
    ActionClientItem *rowItem(int top, int row) const { return topItem(top)->items().at(row); }
    MenuMode &mode() const { return m_window->menuBar->menuMode(); }

    TestWindow *m_window = nullptr;
};

void TestUsageCounts::init()
{
    m_window = new TestWindow;
    m_window->manager->actionBars().setSessionCount(5);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestUsageCounts::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestUsageCounts::keyboardUse_data()
{
    QTest::addColumn<char>("accessKey");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("row");
    // count is the expected usage count of both the row and its top item; when it is 0,
    // lastSession is expected to stay 0 as well.
    QTest::addColumn<int>("count");
    // The row's item names an action the window lacks.
    QTest::addColumn<bool>("blank");

    QTest::newRow("Enter on an enabled row counts twice")
        << 'f' << Keys{Qt::Key_Down, Qt::Key_Return} << 0 << 1 << 2 << false;
    QTest::newRow("access key of an enabled row counts twice")
        << 'e' << Keys{Qt::Key_P} << 1 << 2 << 2 << false;
    QTest::newRow("access key of a disabled row counts once")
        << 'e' << Keys{Qt::Key_C} << 1 << 1 << 1 << false;
    QTest::newRow("Enter on a disabled row counts once")
        << 'h' << Keys{Qt::Key_Return} << 2 << 0 << 1 << false;
    QTest::newRow("Enter on a blank row counts once")
        << 'e' << Keys{Qt::Key_Down, Qt::Key_Return} << 1 << 1 << 1 << true;
    QTest::newRow("opening and highlighting count nothing")
        << 'e' << Keys{Qt::Key_Down, Qt::Key_Right, Qt::Key_Escape} << 1 << 1 << 0 << false;
}

void TestUsageCounts::keyboardUse()
{
    QFETCH(char, accessKey);
    QFETCH(Keys, keys);
    QFETCH(int, top);
    QFETCH(int, row);
    QFETCH(int, count);
    QFETCH(bool, blank);
    // A row is blank only once both its action and its caption are cleared, and this must happen
    // before the menu opens.
    if (blank) {
        rowItem(top, row)->setAction(nullptr);
        rowItem(top, row)->setCaption(QString());
        QVERIFY(rowItem(top, row)->isBlank());
    }

    QTextEdit *editor = m_window->editor;
    bool pressed = false;
    // Fires inside the menu loop entered by the Alt key click below; the guard ends the mode so
    // that click can return.
    QTimer::singleShot(0, this, [&] {
        const auto leave = qScopeGuard([&] { mode().end(); });
        for (int key : keys)
            QTest::keyClick(editor, Qt::Key(key));
        pressed = true;
    });
    QTest::keyClick(editor, accessKey, Qt::AltModifier);
    // QTRY keeps waiting in case the timer has not yet run.
    QTRY_VERIFY(pressed);

    QCOMPARE(rowItem(top, row)->usageCount(), count);
    QCOMPARE(topItem(top)->usageCount(), count);
    QCOMPARE(rowItem(top, row)->lastSession(), count ? 5 : 0);
    QCOMPARE(topItem(top)->lastSession(), count ? 5 : 0);
    // Nothing else counted, the toolbar's item of the same action included.
    int counted = 0;
    for (int i = 0; i < m_window->menuBar->buttons().size(); ++i) {
        for (int j = 0; j < topItem(i)->items().count(); ++j)
            counted += rowItem(i, j)->usageCount();
    }
    for (ToolButton *button : m_window->toolBar->buttons())
        counted += button->item()->usageCount();
    QCOMPARE(counted, count);
}

void TestUsageCounts::clickCountsOnce()
{
    MenuBarButton *file = m_window->menuBar->buttons().at(0);
    bool ran = false;
    // The press on File opens its menu and blocks until menu mode ends; this timer chooses row 2
    // by clicking it.
    QTimer::singleShot(0, this, [&] {
        const auto leave = qScopeGuard([&] { mode().end(); });
        DropDownMenu *menu = mode().dropDown();
        QVERIFY(menu);
        QVERIFY(menu->count() > 2);
        QTest::mouseMove(menu, menu->row(2).rect.center());
        // Hovering alone has counted nothing.
        QCOMPARE(rowItem(0, 2)->usageCount(), 0);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->row(2).rect.center());
        ran = true;
    });
    QTest::mousePress(file, Qt::LeftButton);
    QTest::mouseRelease(file, Qt::LeftButton);
    QVERIFY(ran);
    QCOMPARE(m_window->executedAction(), QStringLiteral("FileExit1"));
    // A pointer choice counts once on the row and once on its top item, whereas Enter on an
    // enabled row counts twice.
    QCOMPARE(rowItem(0, 2)->usageCount(), 1);
    QCOMPARE(topItem(0)->usageCount(), 1);
    QCOMPARE(rowItem(0, 2)->lastSession(), 5);
}

void TestUsageCounts::toolBarClickCountsOnlyItsItem()
{
    ToolButton *open = m_window->toolBar->buttons().at(0);
    QCOMPARE(open->action(), m_window->action("FileOpen1"));
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(m_window->standIn("FileOpen1").executed, 1);
    QCOMPARE(open->item()->usageCount(), 1);
    QCOMPARE(open->item()->lastSession(), 5);
    // The menu bar keeps its own count for the same action.
    QCOMPARE(rowItem(0, 0)->usageCount(), 0);
    QCOMPARE(topItem(0)->usageCount(), 0);
}

QTEST_MAIN(TestUsageCounts)
#include "tst_usagecounts.moc"
