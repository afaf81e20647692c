/*
 * Qt Test cases that drive the main menu bar's drop-down menus with the pointer: opening,
 * highlighting, choosing and closing them, and the pixels they paint. Each test gets a fresh,
 * shown TestWindow from init and loses it in cleanup, so no state carries between cases. Most
 * cases open a top item with MenuModeRun::byClick and make their checks inside its lambda while
 * menu mode is running, reading the open menu through the mode() and menu() helpers. Checks placed
 * after byClick returns see the state once the menus are down, such as the name of the executed
 * action.
 */
#include "MenuModeRun.h"
#include "TestWindow.h"

#include "bars/ColorMap.h"
#include "bars/DropDownMenu.h"
#include "bars/MenuBarButton.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"
#include "framework/Application.h"
#include "layoutstore/ActionClientItem.h"

#include <QDialog>
#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

class TestMenuMouse : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dropDownOpensBelowItsItemWithItsRows();
    void openItemAndDropDownLooks();
    void releaseOverARowChoosesIt();
    void disabledRowIgnoresThePointer();
    void pointerOnAnotherItemSwitchesMenus();
    void closingClicks_data();
    void closingClicks();
    void clickOutsideGoesOnToItsTarget();
    void highlightedRowHintStaysOffTheMenu();
    void deactivationClosesTheMenus();
    void itemWithoutVisibleSubItemsIsDisabled();
    void modalBoxTakesTheKeysBack();
    void systemMenuFontOnlyWhenDesignedWithIt();
    void rowWithoutItsActionIsEmptyAndDisabled();
    void disabledGlyphInTheDisabledColour();

private:
    // The index follows the order of buttons(), and at() asserts when the index is past the end.
    MenuBarButton *topItem(int index) const { return m_window->menuBar->buttons().at(index); }
    MenuMode &mode() const { return m_window->menuBar->menuMode(); }
    // Null whenever no drop-down is open; releaseOverARowChoosesIt checks for exactly that after a
    // choice.
    DropDownMenu *menu() const { return mode().dropDown(); }
    // Moves the pointer to the centre of the row's rectangle, in the menu's own coordinates, which
    // is enough to highlight an enabled row.
    void moveTo(DropDownMenu *menu, int row);

    // Created fresh by init and deleted by cleanup, so every test starts from the window's
    // built-in layout and counts.
    TestWindow *m_window = nullptr;
};

void TestMenuMouse::init()
{
    m_window = new TestWindow;
    m_window->show();
    // The tests grab pixels and send pointer events, so the window has to be on screen before any
    // of them starts.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestMenuMouse::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestMenuMouse::moveTo(DropDownMenu *menu, int row)
{
    QTest::mouseMove(menu, menu->row(row).rect.center());
}

void TestMenuMouse::dropDownOpensBelowItsItemWithItsRows()
{
    // The counts are reset first, so the updates checks below count only what opening the menu
    // caused.
    m_window->resetCounts();
    MenuModeRun::byClick(*m_window->menuBar, 1, [&] {
        QVERIFY(menu());
        QVERIFY(menu()->isVisible());
        QCOMPARE(mode().openIndex(), 1);
        QCOMPARE(menu()->highlighted(), -1);
        // The drop-down's top-left sits at the global point directly below the item's bottom-left
        // corner, one item height down from the item's origin.
        QCOMPARE(menu()->pos(), topItem(1)->mapToGlobal(QPoint(0, topItem(1)->height())));
        QCOMPARE(menu()->count(), 6);
        QStringList captions;
        for (int i = 0; i < menu()->count(); ++i)
            captions << menu()->row(i).item->caption();
        QCOMPARE(captions, QStringList({"Cu&t", "&Copy", "&Paste", "Select &All", "&Undo", "&Delete"}));
        // Every row's action was brought up to date before the menu showed.
        QCOMPARE(m_window->standIn("EditCut1").updates, 1);
        QCOMPARE(m_window->standIn("EditDelete1").updates, 1);
        // Cut in row 0 starts disabled and Paste in row 2 starts enabled;
        // disabledGlyphInTheDisabledColour relies on the same state.
        QVERIFY(!menu()->isRowEnabled(0));
        QVERIFY(menu()->isRowEnabled(2));
    });
}

void TestMenuMouse::openItemAndDropDownLooks()
{
    const ColorMap &colors = m_window->menuBar->colors();
    MenuModeRun::byClick(*m_window->menuBar, 0, [&] {
        const QImage item = topItem(0)->grab().toImage();
        // The corner pixel takes the outer frame colour and the pixel two in takes the selected
        // fill, so the open item is drawn both framed and filled.
        QCOMPARE(item.pixelColor(0, 0).rgb(), colors.frameTopLeftOuter.rgb());
        QCOMPARE(item.pixelColor(2, 2).rgb(), colors.buttonSelectedColor.rgb());
        // Open towards the drop-down: no line along the bottom.
        QCOMPARE(item.pixelColor(item.width() / 2, item.height() - 1).rgb(),
                 colors.buttonSelectedColor.rgb());

        // Highlighting enabled row 1 lets a single grab show a highlighted row next to the plain
        // row 0.
        moveTo(menu(), 1);
        QCOMPARE(menu()->highlighted(), 1);
        const QImage image = menu()->grab().toImage();
        const QRect row = menu()->row(1).rect;
        QCOMPARE(image.pixelColor(row.topLeft()).rgb(), colors.buttonFrameColor.rgb());
        QCOMPARE(image.pixelColor(row.left() + 2, row.center().y()).rgb(), colors.selectedColor.rgb());
        const QRect plain = menu()->row(0).rect;
        // One pixel in, row 0 shows the gutter colour; 26 pixels in lies past the gutter, on the
        // menu colour, and rowWithoutItsActionIsEmptyAndDisabled puts that boundary at column 25.
        QCOMPARE(image.pixelColor(plain.left() + 1, plain.top() + 1).rgb(), colors.color.rgb());
        QCOMPARE(image.pixelColor(plain.left() + 26, plain.top() + 1).rgb(), colors.menuColor.rgb());
        // The bottom edge of menuRect is painted in the outer bottom-right frame colour.
        QCOMPARE(image.pixelColor(0, menu()->menuRect().bottom()).rgb(), colors.frameBottomRightOuter.rgb());
    });
}

void TestMenuMouse::releaseOverARowChoosesIt()
{
    MenuModeRun::byClick(*m_window->menuBar, 0, [&] {
        moveTo(menu(), 2);
        // A full click on the highlighted row chooses it, so menu mode has ended and the drop-down
        // is gone before byClick returns.
        QTest::mouseClick(menu(), Qt::LeftButton, {}, menu()->row(2).rect.center());
        QVERIFY(!mode().isActive());
        QVERIFY(!menu());
    });
    // Row 2 of the first menu runs FileExit1, and clickCountsOnce chooses the same row.
    QCOMPARE(m_window->executedAction(), QStringLiteral("FileExit1"));
}

void TestMenuMouse::disabledRowIgnoresThePointer()
{
    // Row 0 of item 2 is disabled: hovering leaves highlighted at -1, and the click neither closes
    // the menus nor runs anything.
    MenuModeRun::byClick(*m_window->menuBar, 2, [&] {
        moveTo(menu(), 0);
        QCOMPARE(menu()->highlighted(), -1);
        QTest::mouseClick(menu(), Qt::LeftButton, {}, menu()->row(0).rect.center());
        QVERIFY(mode().isActive());
        QVERIFY(menu());
    });
    QCOMPARE(m_window->executedAction(), QString());
}

void TestMenuMouse::pointerOnAnotherItemSwitchesMenus()
{
    MenuModeRun::byClick(*m_window->menuBar, 0, [&] {
        // Moving onto another top item, with no click, is enough to move the drop-down there; the
        // new rows' parent is that item and no row is highlighted yet.
        QTest::mouseMove(topItem(1), topItem(1)->rect().center());
        QCOMPARE(mode().openIndex(), 1);
        QCOMPARE(menu()->row(0).item->parentItem(), topItem(1)->item());
        QCOMPARE(menu()->highlighted(), -1);
    });
}

void TestMenuMouse::closingClicks_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("closes");

    // Each row gives the top item pressed while item 0's menu is open, the mouse button and
    // whether menu mode ends; in these rows only a left press on a different item keeps the mode,
    // and that item's menu opens instead.
    QTest::newRow("the open item") << 0 << Qt::LeftButton << true;
    QTest::newRow("right button on another item") << 1 << Qt::RightButton << true;
    QTest::newRow("right button on the open item") << 0 << Qt::RightButton << true;
    QTest::newRow("left button on another item opens it") << 2 << Qt::LeftButton << false;
}

void TestMenuMouse::closingClicks()
{
    QFETCH(int, item);
    QFETCH(Qt::MouseButton, button);
    MenuModeRun::byClick(*m_window->menuBar, 0, [&] {
        QTest::mousePress(topItem(item), button);
        // QTEST compares against the closes column; when the mode survives, the open index must
        // have moved to the pressed item.
        QTEST(!mode().isActive(), "closes");
        if (mode().isActive())
            QCOMPARE(mode().openIndex(), item);
    });
}

void TestMenuMouse::clickOutsideGoesOnToItsTarget()
{
    // The press lands on the viewport far to the right of and below the short text, so if it
    // reaches the editor the caret goes to the end.
    QWidget *viewport = m_window->editor->viewport();
    // Seven characters long, so position 7 is the end; the cursor starts at 0, so only the click
    // can move it to 7.
    m_window->editor->setPlainText(QStringLiteral("one two"));
    m_window->editor->moveCursor(QTextCursor::Start);
    MenuModeRun::byClick(*m_window->menuBar, 0, [&] {
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(400, 200));
        QVERIFY(!mode().isActive());
    });
    // The release is sent once byClick has returned and the menus are down, which completes the
    // editor's click.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(400, 200));
    // The click placed the caret after the text.
    QCOMPARE(m_window->editor->textCursor().position(), 7);
}

void TestMenuMouse::highlightedRowHintStaysOffTheMenu()
{
    // A known hint lets the first timer confirm that opening the menu has not changed it before
    // any row is highlighted.
    Application::setHint(QStringLiteral("before"));
    bool checked = false;
    // mousePress below enters the menu's loop and does not return until menu mode ends, so both
    // timers run during that press.
    QTimer::singleShot(0, this, [&] {
        QCOMPARE(Application::hint(), QStringLiteral("before"));
        moveTo(menu(), 2);
        QCOMPARE(Application::hint(), QStringLiteral("Inserts Clipboard contents"));
        // Leaving the menu for the editor clears the highlight but keeps Paste's hint, which the
        // 100 ms timer then confirms.
        QTest::mouseMove(m_window->editor->viewport(), QPoint(400, 200));
        QCOMPARE(menu()->highlighted(), -1);
        // The reset means any FileOpen1 updates seen later come only from idle work done while the
        // menu is open.
        m_window->resetCounts();
    });
    // After the menu's own loop has been idle.
    QTimer::singleShot(100, this, [&] {
        // The guard ends menu mode even when a check fails, so the blocked mousePress returns
        // instead of hanging the test.
        const auto leave = qScopeGuard([&] { mode().end(); });
        QCOMPARE(Application::hint(), QStringLiteral("Inserts Clipboard contents"));
        // Its idle work updated the toolbar's actions.
        QVERIFY(m_window->standIn("FileOpen1").updates > 0);
        checked = true;
    });
    QTest::mousePress(topItem(1), Qt::LeftButton);
    // This is true only if both timers ran inside the press.
    QVERIFY(checked);
    QTest::mouseRelease(topItem(1), Qt::LeftButton);
}

void TestMenuMouse::deactivationClosesTheMenus()
{
    MenuModeRun::byClick(*m_window->menuBar, 0, [&] {
        // Emitting the application's state signal by hand simulates losing activation without
        // involving another window.
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(!mode().isActive());
        QVERIFY(!menu());
    });
    QCOMPARE(m_window->executedAction(), QString());
}

void TestMenuMouse::itemWithoutVisibleSubItemsIsDisabled()
{
    // Hiding Action1 leaves item 2 with no visible rows, which disables item 2 alone; a press on
    // it then never enters menu mode.
    m_window->action("Action1")->setVisible(false);
    QVERIFY(!topItem(2)->isItemEnabled());
    QVERIFY(topItem(0)->isItemEnabled());
    QTest::mousePress(topItem(2), Qt::LeftButton);
    QVERIFY(!mode().isActive());
    QTest::mouseRelease(topItem(2), Qt::LeftButton);
}

void TestMenuMouse::modalBoxTakesTheKeysBack()
{
    // An error report shown while the menus are open must be answerable.
    MenuModeRun::byClick(*m_window->menuBar, 0, [&] {
        // The box lives on the stack inside the lambda, so it is destroyed before byClick returns,
        // while the menus still hold the mode.
        QDialog box(m_window);
        box.setModal(true);
        box.show();
        QTest::keyClick(&box, Qt::Key_Escape);
        QVERIFY(!mode().isActive());
        QVERIFY(box.isHidden());
    });
}

void TestMenuMouse::systemMenuFontOnlyWhenDesignedWithIt()
{
    TActionMainMenuBar *bar = m_window->menuBar;
    // A set family and pixel size differ from the QMenu font, so useSystemFont is false and
    // loaded() keeps the design font.
    QFont design(QStringLiteral("Tahoma"));
    design.setPixelSize(11);
    bar->setFont(design);
    QVERIFY(!bar->useSystemFont());
    bar->loaded();
    QCOMPARE(bar->font(), design);

    // Setting exactly the font Qt reports for QMenu switches useSystemFont back to true.
    bar->setFont(QApplication::font("QMenu"));
    QVERIFY(bar->useSystemFont());
}

void TestMenuMouse::rowWithoutItsActionIsEmptyAndDisabled()
{
    // What a layout file naming an action the window lacks leaves: the row
    // keeps the stored glyph and shortcut, but has nothing to show them for.
    ActionClientItem *copy = topItem(1)->item()->items().at(1);
    // With both its action and its caption cleared, row 1 is blank: it is disabled, cannot be
    // highlighted and is painted only in the gutter and menu colours.
    copy->setAction(nullptr);
    copy->setCaption(QString());
    const ColorMap &colors = m_window->menuBar->colors();
    MenuModeRun::byClick(*m_window->menuBar, 1, [&] {
        QVERIFY(!menu()->isRowEnabled(1));
        moveTo(menu(), 1);
        QCOMPARE(menu()->highlighted(), -1);
        const QImage image = menu()->grab().toImage();
        const QRect row = menu()->row(1).rect;
        // Each column except the last is checked from top to bottom: columns 0 to 24 in the gutter
        // colour and the rest in the menu colour, so no glyph, text or shortcut shows.
        for (int x = row.left(); x < row.right(); ++x) {
            const QColor expected = x < row.left() + 25 ? colors.color : colors.menuColor;
            for (int y = row.top(); y <= row.bottom(); ++y)
                QCOMPARE(image.pixelColor(x, y).rgb(), expected.rgb());
        }
        QTest::mouseClick(menu(), Qt::LeftButton, {}, row.center());
        QVERIFY(mode().isActive());
    });
    // Clicking the blank row counts no use, either on the row or on its top item.
    QCOMPARE(copy->usageCount(), 0);
    QCOMPARE(topItem(1)->item()->usageCount(), 0);
}

void TestMenuMouse::disabledGlyphInTheDisabledColour()
{
    const ColorMap &colors = m_window->menuBar->colors();
    MenuModeRun::byClick(*m_window->menuBar, 1, [&] {
        // Cut is disabled; the test glyphs fill 2..13 of their 16 x 16.
        const QImage image = menu()->grab().toImage();
        const QRect row = menu()->row(0).rect;
        // The glyph starts 4 pixels in from the row's left and is centred vertically; in a row 22
        // high it starts (22 - 16) / 2 = 3 pixels down.
        const QPoint glyph(row.left() + 4, row.top() + (row.height() - 16) / 2);
        // Covers columns and rows 2 to 13, the filled 12 x 12 part of the glyph.
        for (int y = 2; y < 14; ++y) {
            for (int x = 2; x < 14; ++x)
                QCOMPARE(image.pixelColor(glyph + QPoint(x, y)).rgb(), colors.disabledColor.rgb());
        }
        // No embossed copy beside it.
        QCOMPARE(image.pixelColor(glyph + QPoint(14, 14)).rgb(), colors.color.rgb());
        // The points (14,14) and (14,8) lie just past the shape and stay in the gutter colour.
        QCOMPARE(image.pixelColor(glyph + QPoint(14, 8)).rgb(), colors.color.rgb());
    });
}

QTEST_MAIN(TestMenuMouse)
#include "tst_menumouse.moc"
