/*
 * Drives menu mode through real key events sent to the test window's editor and records the state
 * it ends in. drive() queues a zero-delay callback before sending the starting key. If the
 * starting key enters a loop that only returns when menu mode ends, the callback still runs inside
 * it, presses the rest of the keys, fills a Snapshot and ends menu mode. The table test compares
 * each Snapshot and the executed action with its row. The remaining tests check access-key
 * underlines under a style that hides them, the status hint set by keyboard highlighting, and that
 * an idle open drop-down does not keep resetting that hint.
 */
#include "TestWindow.h"

#include "bars/DropDownMenu.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"
#include "framework/Application.h"
#include "framework/IdleWork.h"
#include "layoutstore/ActionClientItem.h"

#include <QProxyStyle>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using Keys = QList<int>;

namespace {

// A desktop that does not always underline access keys.
class HiddenAccessKeys : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *answer) const override
    {
        // Reporting 0 for this hint makes the style say that access keys are not underlined
        // outside menu mode.
        if (hint == SH_UnderlineShortcut)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

// Its defaults mean nothing: -1 for no highlighted item and no open drop-down, and an empty row
// when no row is highlighted.
struct Snapshot
{
    bool active = false;
    int highlighted = -1;
    int open = -1;
    QString row;
    bool accessKeysShown = false;
    QString hint;
};

} // namespace

class TestMenuKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keyTable_data();
    void keyTable();
    void underlinesOnlyInMenuModeWhenTheSystemHidesThem();
    void keyboardHighlightGivesTheHint();
    void idleDropDownSetsItsHintOnce();

private:
    // Starts menu mode by `start`, presses `keys` in it, and leaves it.
    Snapshot drive(const QString &start, const Keys &keys);

    TestWindow *m_window = nullptr;
};

void TestMenuKeys::initTestCase()
{
    // QApplication takes ownership of the style; it is set before any window is built in init.
    qApp->setStyle(new HiddenAccessKeys);
}

void TestMenuKeys::init()
{
    m_window = new TestWindow;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestMenuKeys::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

Snapshot TestMenuKeys::drive(const QString &start, const Keys &keys)
{
    // These are captured by reference in the queued callback, and drive does not return until
    // `pressed` is true, so they outlive the callback's run.
    Snapshot snapshot;
    bool pressed = false;
    QTextEdit *editor = m_window->editor;
    MenuMode &mode = m_window->menuBar->menuMode();
    // The timer is queued before the start key is sent. If that key enters menu mode's loop, the
    // callback runs inside it. If the key leaves the window alone, as Alt+Space or Ctrl+Alt do,
    // the callback runs in the wait below.
    QTimer::singleShot(0, this, [&] {
        for (int key : keys) {
            // Splits a combined value such as Ctrl|O into the key and its modifiers.
            const QKeyCombination combination = QKeyCombination::fromCombined(key);
            QTest::keyClick(editor, combination.key(), combination.keyboardModifiers());
        }
        snapshot.active = mode.isActive();
        snapshot.highlighted = mode.highlighted();
        snapshot.open = mode.openIndex();
        // A row caption is only recorded when a drop-down is open and one of its rows is
        // highlighted.
        if (DropDownMenu *menu = mode.dropDown(); menu && menu->highlighted() >= 0)
            snapshot.row = menu->row(menu->highlighted()).item->caption();
        snapshot.accessKeysShown = m_window->menuBar->showsAccessKeys();
        snapshot.hint = Application::hint();
        pressed = true;
        // Ends menu mode from inside, so every case returns with menu mode inactive; keyTable
        // checks this afterwards.
        mode.end();
    });

    // The start strings map to key clicks. "Alt+x" sends the character at index 4 with Alt held,
    // so "Alt+ " sends a space. Any other string sends nothing.
    if (start == QLatin1String("Alt"))
        QTest::keyClick(editor, Qt::Key_Alt);
    else if (start == QLatin1String("Ctrl+Alt"))
        QTest::keyClick(editor, Qt::Key_Alt, Qt::ControlModifier);
    else if (start == QLatin1String("Shift+Alt"))
        QTest::keyClick(editor, Qt::Key_Alt, Qt::ShiftModifier);
    else if (start == QLatin1String("F10"))
        QTest::keyClick(editor, Qt::Key_F10);
    else if (start.startsWith(QLatin1String("Alt+")))
        QTest::keyClick(editor, start.at(4).toLatin1(), Qt::AltModifier);
    // When no nested loop ran the callback, it has not run yet; one pass of the event loop lets it
    // run.
    if (!pressed)
        QTest::qWait(0);
    // Wrapped in a lambda because the QTRY macro returns with no value on failure, which would not
    // compile in a function returning Snapshot.
    [&] { QTRY_VERIFY(pressed); }();
    return snapshot;
}

void TestMenuKeys::keyTable_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("highlighted");
    QTest::addColumn<int>("open");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("executed");

    const QString none;
    // Or-ed with a key into one int that drive splits apart again.
    const int ctrl = int(Qt::ControlModifier);
    // Entering.
    QTest::newRow("Alt highlights File") << "Alt" << Keys{} << true << 0 << -1 << none << none;
    QTest::newRow("F10 highlights File") << "F10" << Keys{} << true << 0 << -1 << none << none;
    QTest::newRow("Alt+E opens Edit at its first row")
        << "Alt+e" << Keys{} << true << 1 << 1 << "Cu&t" << none;
    QTest::newRow("Alt+h opens Help, case ignored")
        << "Alt+h" << Keys{} << true << 2 << 2 << "&About" << none;
    // ';' is no top item's access key, so menu mode is entered with nothing highlighted.
    QTest::newRow("Alt+other character highlights nothing")
        << "Alt+;" << Keys{} << true << -1 << -1 << none << none;
    QTest::newRow("Alt+Space stays with the window")
        << "Alt+ " << Keys{} << false << -1 << -1 << none << none;
    QTest::newRow("Alt+- stays with the window") << "Alt+-" << Keys{} << false << -1 << -1 << none << none;
    QTest::newRow("Alt pressed and released with Ctrl held is no menu key")
        << "Ctrl+Alt" << Keys{} << false << -1 << -1 << none << none;
    QTest::newRow("Alt pressed and released with Shift held is no menu key")
        << "Shift+Alt" << Keys{} << false << -1 << -1 << none << none;

    // Only a top-level item highlighted.
    QTest::newRow("Right") << "Alt" << Keys{Qt::Key_Right} << true << 1 << -1 << none << none;
    QTest::newRow("Left wraps around") << "Alt" << Keys{Qt::Key_Left} << true << 2 << -1 << none << none;
    // End highlights Help (2), then Right wraps around to File (0).
    QTest::newRow("Right wraps around")
        << "Alt" << Keys{Qt::Key_End, Qt::Key_Right} << true << 0 << -1 << none << none;
    QTest::newRow("End, Home") << "Alt" << Keys{Qt::Key_End, Qt::Key_Home} << true << 0 << -1 << none << none;
    QTest::newRow("Down opens at the first row")
        << "Alt" << Keys{Qt::Key_Down} << true << 0 << 0 << "&Open..." << none;
    QTest::newRow("Up opens at the first row")
        << "Alt" << Keys{Qt::Key_Up} << true << 0 << 0 << "&Open..." << none;
    QTest::newRow("Enter opens") << "Alt" << Keys{Qt::Key_Right, Qt::Key_Return} << true << 1 << 1 << "Cu&t"
                                 << none;
    QTest::newRow("access key opens its item")
        << "Alt" << Keys{Qt::Key_H} << true << 2 << 2 << "&About" << none;
    QTest::newRow("unknown letter does nothing")
        << "Alt" << Keys{Qt::Key_Q} << true << 0 << -1 << none << none;
    QTest::newRow("Esc leaves") << "Alt" << Keys{Qt::Key_Escape} << false << -1 << -1 << none << none;
    QTest::newRow("Alt leaves") << "Alt" << Keys{Qt::Key_Alt} << false << -1 << -1 << none << none;
    QTest::newRow("F1 leaves") << "Alt" << Keys{Qt::Key_F1} << false << -1 << -1 << none << none;
    QTest::newRow("shortcuts do not work")
        << "Alt" << Keys{ctrl | Qt::Key_O} << true << 0 << -1 << none << none;
    QTest::newRow("other keys do nothing")
        << "Alt" << Keys{Qt::Key_Tab, Qt::Key_F5} << true << 0 << -1 << none << none;

    // A drop-down open.
    QTest::newRow("Right opens the next drop-down")
        << "Alt" << Keys{Qt::Key_Down, Qt::Key_Right} << true << 1 << 1 << "Cu&t" << none;
    QTest::newRow("Left wraps to Help")
        << "Alt" << Keys{Qt::Key_Down, Qt::Key_Left} << true << 2 << 2 << "&About" << none;
    // The first Down opens File at row 0, and the second moves to row 1, "Save &As...".
    QTest::newRow("Down moves on") << "Alt" << Keys{Qt::Key_Down, Qt::Key_Down} << true << 0 << 0
                                   << "Save &As..." << none;
    QTest::newRow("Down wraps around")
        << "Alt" << Keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << true << 0 << 0
        << "&Open..." << none;
    // Down opens File at row 0, then Up wraps around to the last row, "E&xit".
    QTest::newRow("Up wraps around") << "Alt" << Keys{Qt::Key_Down, Qt::Key_Up} << true << 0 << 0 << "E&xit"
                                     << none;
    // Edit opens at Cut (row 0), and two Downs reach Paste at row 2 by stepping onto Copy.
    QTest::newRow("disabled rows are visited")
        << "Alt+e" << Keys{Qt::Key_Down, Qt::Key_Down} << true << 1 << 1 << "&Paste" << none;
    QTest::newRow("a single row does not wrap")
        << "Alt+h" << Keys{Qt::Key_Down} << true << 2 << 2 << "&About" << none;
    QTest::newRow("End, Home") << "Alt+e" << Keys{Qt::Key_End, Qt::Key_Home} << true << 1 << 1 << "Cu&t"
                               << none;
    QTest::newRow("End") << "Alt+e" << Keys{Qt::Key_End} << true << 1 << 1 << "&Delete" << none;
    QTest::newRow("Esc closes the drop-down only")
        << "Alt" << Keys{Qt::Key_Down, Qt::Key_Escape} << true << 0 << -1 << none << none;
    QTest::newRow("Esc twice leaves")
        << "Alt" << Keys{Qt::Key_Down, Qt::Key_Escape, Qt::Key_Escape} << false << -1 << -1 << none << none;
    QTest::newRow("Alt closes everything")
        << "Alt" << Keys{Qt::Key_Down, Qt::Key_Alt} << false << -1 << -1 << none << none;
    QTest::newRow("F1 on a row closes everything")
        << "Alt" << Keys{Qt::Key_Down, Qt::Key_F1} << false << -1 << -1 << none << none;
    // Two Downs highlight Save As, and Return runs FileSaveAs1 and leaves menu mode.
    QTest::newRow("Enter chooses the row") << "Alt" << Keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}
                                           << false << -1 << -1 << none << "FileSaveAs1";
    QTest::newRow("Alt+E, p chooses Paste")
        << "Alt+e" << Keys{Qt::Key_P} << false << -1 << -1 << none << "EditPaste1";
    // C is Copy's access key; menu mode ends and no action is recorded.
    QTest::newRow("access key of a disabled row closes, runs nothing")
        << "Alt+e" << Keys{Qt::Key_C} << false << -1 << -1 << none << none;
    // Help opens on About, its only row; Return ends menu mode without running it.
    QTest::newRow("Enter on a disabled row closes, runs nothing")
        << "Alt+h" << Keys{Qt::Key_Return} << false << -1 << -1 << none << none;
    QTest::newRow("Ctrl with a letter does not choose")
        << "Alt+e" << Keys{ctrl | Qt::Key_P} << true << 1 << 1 << "Cu&t" << none;
}

void TestMenuKeys::keyTable()
{
    QFETCH(QString, start);
    QFETCH(Keys, keys);

    const Snapshot snapshot = drive(start, keys);
    // Each QTEST compares a field with the current row's column of that name.
    QTEST(snapshot.active, "active");
    QTEST(snapshot.highlighted, "highlighted");
    QTEST(snapshot.open, "open");
    QTEST(snapshot.row, "row");
    // The window records which action, if any, was run during drive.
    QTEST(m_window->executedAction(), "executed");
    QVERIFY(!m_window->menuBar->menuMode().isActive());
}

void TestMenuKeys::underlinesOnlyInMenuModeWhenTheSystemHidesThem()
{
    TActionMainMenuBar *bar = m_window->menuBar;
    // Underlines are hidden before menu mode, shown in the snapshot taken inside it, and hidden
    // again after it ends.
    QVERIFY(!bar->showsAccessKeys());
    QVERIFY(drive(QStringLiteral("Alt"), {}).accessKeysShown);
    QVERIFY(!bar->showsAccessKeys());
}

void TestMenuKeys::keyboardHighlightGivesTheHint()
{
    // Cleared first, so the expected text can only come from the highlighted row.
    Application::setHint(QString());
    // Alt+e opens Edit at Cut, and two Downs reach Paste, whose hint is expected.
    QCOMPARE(drive(QStringLiteral("Alt+e"), {Qt::Key_Down, Qt::Key_Down}).hint,
             QStringLiteral("Inserts Clipboard contents"));
    // Only a top-level item highlighted: the hint stays as it was.
    Application::setHint(QStringLiteral("kept"));
    QCOMPARE(drive(QStringLiteral("Alt"), {Qt::Key_Right}).hint, QStringLiteral("kept"));
    // A row chosen by its access key gives its hint to the command it runs,
    // not the highlighted row's.
    QCOMPARE(drive(QStringLiteral("Alt+f"), {Qt::Key_A}).hint,
             QStringLiteral("Saves the active file with a new name"));
    QCOMPARE(m_window->executedAction(), QStringLiteral("FileSaveAs1"));
    // The hint is still there after menu mode has ended.
    QCOMPARE(Application::hint(), QStringLiteral("Saves the active file with a new name"));
}

// A drop-down left open with a row highlighted: the row's hint is set once,
// not fought over with that of the control under the pointer at every idle
// moment; each change repaints the status bar, which brings the next one, so
// the idle editor would keep a core busy.
void TestMenuKeys::idleDropDownSetsItsHintOnce()
{
    Application::setHint(QString());
    // Only a direct child of the application is searched for.
    auto *idleWork = qApp->findChild<IdleWork *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(idleWork);
    // Counts every hintChanged emitted from here on.
    QSignalSpy changes(idleWork, &IdleWork::hintChanged);
    MenuMode &mode = m_window->menuBar->menuMode();
    // Each tick wakes the menu's loop, which is idle again before the next.
    int ticks = 0;
    // Fires every 1 ms while menu mode runs, waking its loop between idle moments.
    QTimer wake;
    connect(&wake, &QTimer::timeout, this, [&] {
        // By now the highlighted row's hint is set.
        if (++ticks == 10)
            changes.clear();
        if (ticks == 60)
            mode.end();
    });
    // Queued before Alt+e, so that, as in drive, it runs inside the loop that Alt+e enters.
    QTimer::singleShot(0, this, [&] {
        QTest::keyClick(m_window->editor, Qt::Key_Down);
        QTest::keyClick(m_window->editor, Qt::Key_Down);
        wake.start(1);
    });
    QTest::keyClick(m_window->editor, 'e', Qt::AltModifier);
    [&] { QTRY_VERIFY(!mode.isActive()); }();

    // 60 means the timer kept firing until it ended menu mode itself.
    QCOMPARE(ticks, 60);
    QCOMPARE(Application::hint(), QStringLiteral("Inserts Clipboard contents"));
    QCOMPARE(changes.count(), 0);
}

QTEST_MAIN(TestMenuKeys)
#include "tst_menukeys.moc"
