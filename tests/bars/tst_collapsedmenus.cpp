/*
 * Checks how the main menu bar's drop-downs hide rows not used lately and how they expand again.
 * init fixes the session count and marks usage before the window shows. Each test then opens a
 * heading through inMenuMode and inspects the drop-down through menu(), shownRows() and pixel();
 * menu mode is ended when the checks return. Colours are compared with the menu bar's ColorMap,
 * not with fixed values.
 */
#include "TestWindow.h"

#include "bars/ColorMap.h"
#include "bars/DropDownMenu.h"
#include "bars/MenuBarButton.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"
#include "framework/Application.h"
#include "layoutstore/ActionBars.h"
#include "layoutstore/ActionClientItem.h"
#include "layoutstore/TActionManager.h"

#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>

#include <functional>

// Session 3: of Edit only Copy (session 1) and Paste (session 2) and of
// File only Open (session 2) were used, so Edit opens with Copy and Paste,
// File with Open, Help expanded.
class TestCollapsedMenus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void collapsedFilling();
    void expandedFilling();
    void nothingCollapsesBeforeTheThirdSession();
    void expansion_data();
    void expansion();
    void timerOnlyRaisesTheButtonAfterWandering();
    void expandedMarkLastsOneMenuMode();
    void keysMoveAmongShownRows();
    void accessKeyOfHiddenRowChoosesIt();
    void expandButtonGivesNoHint();

private:
    // The tests use index 0 as File, 1 as Edit and 2 as Help; rowItem counts hidden rows as well.
    MenuBarButton *topItem(int index) const { return m_window->menuBar->buttons().at(index); }
    ActionClientItem *rowItem(int top, int row) const { return topItem(top)->item()->items().at(row); }
    MenuMode &mode() const { return m_window->menuBar->menuMode(); }
    DropDownMenu *menu() const { return mode().dropDown(); }
    void used(int top, int row, qint32 session);
    // Opens top-level item `index` with a click, or with Alt and its access
    // key, and runs `inside` in that menu mode, which is left afterwards.
    void inMenuMode(int index, bool byKey, const std::function<void()> &inside);
    void key(int key, Qt::KeyboardModifiers modifiers = {});
    QRgb pixel(QPoint at) const { return menu()->grab().toImage().pixel(at); }
    QStringList shownRows() const;

    TestWindow *m_window = nullptr;
};

void TestCollapsedMenus::init()
{
    m_window = new TestWindow;
    // Session 3 is the first in which rows can be hidden (see
    // nothingCollapsesBeforeTheThirdSession), so every test starts with collapsing possible.
    m_window->manager->actionBars().setSessionCount(3);
    used(1, 1, 1);
    used(1, 2, 2);
    used(0, 0, 2);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestCollapsedMenus::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestCollapsedMenus::used(int top, int row, qint32 session)
{
    // The heading's item gets the same extra use and session as its row, so both count as used in
    // that session.
    for (ActionClientItem *item : {rowItem(top, row), topItem(top)->item()}) {
        item->setUsageCount(item->usageCount() + 1);
        item->setLastSession(session);
    }
}

void TestCollapsedMenus::inMenuMode(int index, bool byKey, const std::function<void()> &inside)
{
    bool ran = false;
    // Queued before the click or key, this runs while menu mode is open, and ran is checked as
    // soon as the click or key returns, so the test relies on menu mode handling events until it
    // ends. The scope guard ends menu mode even when a failed check leaves the lambda early.
    QTimer::singleShot(0, this, [&] {
        const auto leave = qScopeGuard([&] { mode().end(); });
        QVERIFY(menu());
        inside();
        ran = true;
    });
    if (byKey) {
        const QString caption = topItem(index)->item()->caption();
        // The letter after the first '&', lowered: "&Copy" gives 'c'. Without an '&', indexOf
        // gives -1, so the first letter is used.
        const char accessKey = caption.at(caption.indexOf(QLatin1Char('&')) + 1).toLower().toLatin1();
        QTest::keyClick(m_window->editor, accessKey, Qt::AltModifier);
    } else {
        QTest::mousePress(topItem(index), Qt::LeftButton);
        QTest::mouseRelease(topItem(index), Qt::LeftButton);
    }
    QVERIFY(ran);
}

void TestCollapsedMenus::key(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_window->editor, Qt::Key(key), modifiers);
}

QStringList TestCollapsedMenus::shownRows() const
{
    QStringList captions;
    // count() includes hidden rows, so isRowShown filters them out; captions keep their '&'.
    for (int i = 0; i < menu()->count(); ++i) {
        if (menu()->isRowShown(i))
            captions << menu()->row(i).item->caption();
    }
    return captions;
}

void TestCollapsedMenus::collapsedFilling()
{
    const ColorMap &colors = m_window->menuBar->colors();
    inMenuMode(1, false, [&] {
        QVERIFY(menu()->isCollapsed());
        // Hidden rows are there for their access keys, but take no room.
        QCOMPARE(menu()->count(), 6);
        QCOMPARE(shownRows(), QStringList({"&Copy", "&Paste"}));
        // A hidden row has an empty rect that no point maps to. So Copy and Paste (rows 1 and 2)
        // abut, and the expand button sits right under Paste, as wide as a row and two pixels
        // above the menu's bottom edge.
        QVERIFY(menu()->row(0).rect.isEmpty());
        QCOMPARE(menu()->rowAt(menu()->row(0).rect.center()), -1);
        QCOMPARE(menu()->row(2).rect.top(), menu()->row(1).rect.bottom() + 1);
        const QRect button = menu()->expandButtonRect();
        QCOMPARE(button.top(), menu()->row(2).rect.bottom() + 1);
        QCOMPARE(button.width(), menu()->row(1).rect.width());
        QCOMPARE(menu()->menuRect().bottom() - button.bottom(), 2);

        QCOMPARE(pixel(menu()->row(1).rect.topLeft() + QPoint(2, 2)), colors.color.rgb());
        QCOMPARE(pixel(button.topLeft() + QPoint(1, 1)), colors.buttonSelectedColor.rgb());
        QCOMPARE(pixel(button.topRight() + QPoint(-1, 1)), colors.menuColor.rgb());
        // The chevrons stand in the middle; the rest of the middle column is plain.
        const QImage image = menu()->grab().toImage();
        int inked = 0;
        for (int y = button.top(); y <= button.bottom(); ++y)
            inked += image.pixel(button.center().x(), y) == colors.fontColor.rgb();
        QVERIFY(inked >= 2);

        // Hovering only makes the button hot (selectedColor inside a buttonFrameColor edge) and
        // does not expand it; moving back onto a row cools it.
        QTest::mouseMove(menu(), button.center());
        QVERIFY(menu()->isExpandButtonHot());
        QCOMPARE(pixel(button.topRight() + QPoint(-4, 4)), colors.selectedColor.rgb());
        QCOMPARE(pixel(button.topRight() + QPoint(-2, 1)), colors.buttonFrameColor.rgb());
        QVERIFY(menu()->isCollapsed());
        QTest::mouseMove(menu(), menu()->row(1).rect.center());
        QVERIFY(!menu()->isExpandButtonHot());
    });
}

void TestCollapsedMenus::expandedFilling()
{
    const ColorMap &colors = m_window->menuBar->colors();
    // Help would show no row collapsed.
    inMenuMode(2, false, [&] {
        // Help's single row is hideable but shown anyway, so there is no collapse and no expand
        // button. The row is painted in unusedColor, and no expanded mark is set.
        QVERIFY(!menu()->isCollapsed());
        QVERIFY(menu()->expandButtonRect().isEmpty());
        QCOMPARE(shownRows(), QStringList({"&About"}));
        QCOMPARE(pixel(menu()->row(0).rect.topLeft() + QPoint(2, 2)), colors.unusedColor.rgb());
        QVERIFY(!mode().expandedMark());
    });
    // Without HideUnused nothing is hideable.
    topItem(1)->item()->items().setHideUnused(false);
    // With hiding off for Edit's items, row 0 takes the plain colour instead of unusedColor.
    inMenuMode(1, false, [&] {
        QVERIFY(!menu()->isCollapsed());
        QCOMPARE(pixel(menu()->row(0).rect.topLeft() + QPoint(2, 2)), colors.color.rgb());
    });
}

void TestCollapsedMenus::nothingCollapsesBeforeTheThirdSession()
{
    m_window->manager->actionBars().setSessionCount(2);
    inMenuMode(1, false, [&] {
        QVERIFY(!menu()->isCollapsed());
        QCOMPARE(shownRows().size(), 6);
    });
}

void TestCollapsedMenus::expansion_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<int>("highlighted");

    // Mouse triggers leave nothing highlighted after expanding; key triggers highlight row 0, the
    // first row once all rows show.
    QTest::newRow("click") << "click" << -1;
    QTest::newRow("resting on the button") << "rest" << -1;
    QTest::newRow("Down on the last shown row") << "Down" << 0;
    QTest::newRow("Ctrl+Down") << "Ctrl+Down" << 0;
    QTest::newRow("expand delay") << "delay" << -1;
}

void TestCollapsedMenus::expansion()
{
    QFETCH(QString, trigger);

    // Only the Down rows open by Alt and access key, so a shown row is highlighted from the start.
    // Every row except delay gets a 60 s expand delay, so the delay timer cannot be what expands
    // them within QTRY's wait.
    const bool byKey = trigger.contains(QLatin1String("Down"));
    m_window->menuBar->setExpandDelay(trigger == QLatin1String("delay") ? 200 : 60000);
    inMenuMode(1, byKey, [&] {
        const QPoint below = topItem(1)->mapToGlobal(QPoint(0, topItem(1)->height()));
        QVERIFY(menu()->isCollapsed());
        const int collapsedHeight = menu()->menuRect().height();
        const QRect button = menu()->expandButtonRect();
        if (trigger == QLatin1String("click")) {
            QTest::mouseMove(menu(), button.center());
            QTest::mouseClick(menu(), Qt::LeftButton, {}, button.center());
        } else if (trigger == QLatin1String("rest")) {
            QTest::mouseMove(menu(), button.center());
            // Passing over the button is not resting on it.
            QVERIFY(menu()->isCollapsed());
        } else if (trigger == QLatin1String("Down")) {
            // The first Down goes from Copy to Paste, the last shown row; the second Down, from
            // there, expands.
            key(Qt::Key_Down);
            QVERIFY(menu()->isCollapsed());
            key(Qt::Key_Down);
        } else if (trigger == QLatin1String("Ctrl+Down")) {
            key(Qt::Key_Down, Qt::ControlModifier);
        }
        QTRY_VERIFY(!menu()->isCollapsed());
        QVERIFY(mode().isActive());
        QCOMPARE(shownRows().size(), 6);
        QVERIFY(menu()->expandButtonRect().isEmpty());
        QVERIFY(menu()->menuRect().height() > collapsedHeight);
        QCOMPARE(menu()->pos(), below);
        QTEST(menu()->highlighted(), "highlighted");
        QVERIFY(mode().expandedMark());
    });
}

void TestCollapsedMenus::timerOnlyRaisesTheButtonAfterWandering()
{
    m_window->menuBar->setExpandDelay(150);
    inMenuMode(1, true, [&] {
        // Opened by key on Copy, Down moves to Paste; after that the 150 ms delay only raises the
        // button and leaves the menu collapsed.
        key(Qt::Key_Down);
        QCOMPARE(menu()->highlighted(), 2);
        QTRY_VERIFY(menu()->isExpandButtonRaised());
        QVERIFY(menu()->isCollapsed());
        QCOMPARE(pixel(menu()->expandButtonRect().topRight() + QPoint(-4, 4)),
                 m_window->menuBar->colors().selectedColor.rgb());
        // Back on the first row: the wandering still counts.
        key(Qt::Key_Up);
        // 400 ms is well past the 150 ms delay, so staying collapsed shows the timer did not
        // expand.
        QTest::qWait(400);
        QVERIFY(menu()->isCollapsed());
    });
    // A new menu mode starts afresh; staying on the first row lets it expand.
    inMenuMode(1, true, [&] {
        QCOMPARE(menu()->highlighted(), 1);
        QTRY_VERIFY(!menu()->isCollapsed());
    });
}

void TestCollapsedMenus::expandedMarkLastsOneMenuMode()
{
    inMenuMode(1, true, [&] {
        // Ctrl+Down expands Edit. Left then opens File, which also opens expanded while this menu
        // mode's mark holds.
        key(Qt::Key_Down, Qt::ControlModifier);
        QVERIFY(!menu()->isCollapsed());
        key(Qt::Key_Left);
        QCOMPARE(mode().openIndex(), 0);
        QVERIFY(!menu()->isCollapsed());
        QCOMPARE(shownRows().size(), 3);
        // Expanded, File's hideable rows are set apart from Open by a pixel.
        QCOMPARE(menu()->row(1).rect.top(), menu()->row(0).rect.bottom() + 2);
        QCOMPARE(menu()->row(2).rect.top(), menu()->row(1).rect.bottom() + 1);
    });
    inMenuMode(0, true, [&] {
        QVERIFY(!mode().expandedMark());
        QVERIFY(menu()->isCollapsed());
        QCOMPARE(shownRows(), QStringList({"&Open..."}));
    });
}

void TestCollapsedMenus::keysMoveAmongShownRows()
{
    inMenuMode(1, true, [&] {
        // Opened by key, Copy (row 1) is highlighted. Up wraps to Paste, the last shown row, and
        // Home and End also skip hidden rows.
        QCOMPARE(menu()->highlighted(), 1);
        key(Qt::Key_Up);
        QCOMPARE(menu()->highlighted(), 2);
        key(Qt::Key_Home);
        QCOMPARE(menu()->highlighted(), 1);
        key(Qt::Key_End);
        QCOMPARE(menu()->highlighted(), 2);
        // Expanded, every row takes part, and runs of rarely used rows stand
        // a pixel apart except at the menu's ends.
        key(Qt::Key_Down);
        QVERIFY(!menu()->isCollapsed());
        QCOMPARE(menu()->highlighted(), 0);
        key(Qt::Key_Up);
        QCOMPARE(menu()->highlighted(), 5);
        // Rows 1 and 2 (used) abut, as do rows 3 and 4 (hideable), while each switch between used
        // and hideable rows adds a pixel. Row 0 starts at y 2, matching the two pixels under row
        // 5.
        QCOMPARE(menu()->row(0).rect.top(), 2);
        QCOMPARE(menu()->row(1).rect.top(), menu()->row(0).rect.bottom() + 2);
        QCOMPARE(menu()->row(2).rect.top(), menu()->row(1).rect.bottom() + 1);
        QCOMPARE(menu()->row(3).rect.top(), menu()->row(2).rect.bottom() + 2);
        QCOMPARE(menu()->row(4).rect.top(), menu()->row(3).rect.bottom() + 1);
        QCOMPARE(menu()->menuRect().bottom() - menu()->row(5).rect.bottom(), 2);
        const ColorMap &colors = m_window->menuBar->colors();
        QCOMPARE(pixel(menu()->row(3).rect.topLeft() + QPoint(2, 2)), colors.unusedColor.rgb());
        QCOMPARE(pixel(menu()->row(2).rect.topLeft() + QPoint(2, 2)), colors.color.rgb());
    });
}

void TestCollapsedMenus::accessKeyOfHiddenRowChoosesIt()
{
    // Undo (row 4) is enabled but hidden, yet its access key U still runs it and ends menu mode.
    m_window->standIn("EditUndo1").enabledRule = true;
    inMenuMode(1, true, [&] {
        QVERIFY(!menu()->isRowShown(4));
        key(Qt::Key_U);
        QVERIFY(!mode().isActive());
    });
    QCOMPARE(m_window->executedAction(), QStringLiteral("EditUndo1"));
    // The run counts as a use, so in the next menu mode Undo shows beside Copy and Paste.
    QCOMPARE(rowItem(1, 4)->usageCount(), 2);
    inMenuMode(1, true, [&] { QCOMPARE(shownRows(), QStringList({"&Copy", "&Paste", "&Undo"})); });
}

void TestCollapsedMenus::expandButtonGivesNoHint()
{
    // A known hint set first shows that resting on the expand button neither replaces it nor opens
    // a tooltip.
    Application::setHint(QStringLiteral("kept"));
    inMenuMode(1, false, [&] {
        QTest::mouseMove(menu(), menu()->expandButtonRect().center());
        QTest::qWait(100);
        QCOMPARE(Application::hint(), QStringLiteral("kept"));
        QVERIFY(!QToolTip::isVisible());
    });
}

QTEST_MAIN(TestCollapsedMenus)
#include "tst_collapsedmenus.moc"
