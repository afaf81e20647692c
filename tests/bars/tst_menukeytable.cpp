/*
 * Tests MenuKeys as pure functions, with no widgets. enterByMenuKey and enterByAccessKey give the
 * first MenuState for an outline. press takes an outline, a state and a key (key, modifiers, typed
 * text, Latin text) and returns a Step holding the new state, an effect and a chosen row.
 * AccessKey::find picks the caption whose access key matches the typed text, then the Latin text.
 * outline() builds the menus the window tests use, top() and open() build expected states, and the
 * toString specialisation makes failed comparisons print states.
 */
#include "bars/AccessKey.h"
#include "bars/MenuKeys.h"

#include <QTest>

using Effect = MenuKeys::Step::Effect;
// Lets MenuState serve as a QTest data column type.
Q_DECLARE_METATYPE(MenuState)

namespace {

// The designed menus; in "collapsed" every Edit row but Copy is rarely used.
MenuOutline outline(bool collapsed = false)
{
    // Edit's rows are indexed 0 to 5, Cut to Delete. When collapsed, every row but Copy (row 1) is
    // marked rarely used.
    MenuOutline outline;
    outline.menus = {
        {"&File", true, {{"&Open..."}, {"Save &As..."}, {"E&xit"}}},
        {"&Edit",
         true,
         {{"Cu&t", collapsed},
          {"&Copy"},
          {"&Paste", collapsed},
          {"Select &All", collapsed},
          {"&Undo", collapsed},
          {"&Delete", collapsed}}},
        {"&Help", true, {{"&About"}}},
    };
    return outline;
}

MenuState top(int highlighted)
{
    // Active with access keys shown and no drop-down open.
    MenuState state;
    state.active = true;
    state.accessKeysShown = true;
    state.highlighted = highlighted;
    return state;
}

MenuState open(int highlighted, int row, bool expanded = false)
{
    // A row of -1 means the drop-down is open with no row highlighted.
    MenuState state = top(highlighted);
    state.open = true;
    state.row = row;
    state.expanded = expanded;
    return state;
}

} // namespace

namespace QTest {
template <>
char *toString(const MenuState &state)
{
    // qstrdup allocates with new[], which is how QTest frees the string it gets back.
    return qstrdup(QStringLiteral("active %1 highlighted %2 open %3 row %4 expanded %5 access keys %6")
                       .arg(state.active)
                       .arg(state.highlighted)
                       .arg(state.open)
                       .arg(state.row)
                       .arg(state.expanded)
                       .arg(state.accessKeysShown)
                       .toLatin1()
                       .constData());
}
} // namespace QTest

// Menu mode's keys without a widget: state and key in, state and effect out.
class TestMenuKeyTable : public QObject
{
    Q_OBJECT

private slots:
    void entering();
    void keys_data();
    void keys();
    void accessKeys_data();
    void accessKeys();
};

void TestMenuKeyTable::entering()
{
    QCOMPARE(MenuKeys::enterByMenuKey(outline()), top(0));
    // "e" opens Edit (1) at row 0; ";" matches no menu, so nothing is highlighted.
    QCOMPARE(MenuKeys::enterByAccessKey(outline(), "e", {}), open(1, 0));
    QCOMPARE(MenuKeys::enterByAccessKey(outline(), ";", {}), top(-1));
    // A Russian layout: the key that gives F in a Latin one.
    QCOMPARE(MenuKeys::enterByAccessKey(outline(), QStringLiteral("а"), "f"), open(0, 0));
    // A collapsed Edit opens at its first shown row.
    QCOMPARE(MenuKeys::enterByAccessKey(outline(true), "e", {}), open(1, 1));
}

void TestMenuKeyTable::keys_data()
{
    QTest::addColumn<bool>("collapsed");
    QTest::addColumn<MenuState>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("latin");
    QTest::addColumn<MenuState>("to");
    QTest::addColumn<int>("effect");
    QTest::addColumn<int>("row");

    const int ctrl = int(Qt::ControlModifier);
    const QString none;
    // Only a top-level item highlighted.
    QTest::newRow("Right") << false << top(0) << int(Qt::Key_Right) << none << none << top(1)
                           << int(Effect::None) << -1;
    QTest::newRow("Left wraps") << false << top(0) << int(Qt::Key_Left) << none << none << top(2)
                                << int(Effect::None) << -1;
    QTest::newRow("Right wraps") << false << top(2) << int(Qt::Key_Right) << none << none << top(0)
                                 << int(Effect::None) << -1;
    QTest::newRow("Home") << false << top(2) << int(Qt::Key_Home) << none << none << top(0)
                          << int(Effect::None) << -1;
    QTest::newRow("End") << false << top(0) << int(Qt::Key_End) << none << none << top(2) << int(Effect::None)
                         << -1;
    QTest::newRow("Down opens") << false << top(0) << int(Qt::Key_Down) << none << none << open(0, 0)
                                << int(Effect::None) << -1;
    QTest::newRow("Up opens") << false << top(1) << int(Qt::Key_Up) << none << none << open(1, 0)
                              << int(Effect::None) << -1;
    QTest::newRow("Enter opens") << false << top(2) << int(Qt::Key_Return) << none << none << open(2, 0)
                                 << int(Effect::None) << -1;
    QTest::newRow("access key opens")
        << false << top(0) << int(Qt::Key_H) << "h" << none << open(2, 0) << int(Effect::None) << -1;
    QTest::newRow("unknown letter") << false << top(0) << int(Qt::Key_Q) << "q" << none << top(0)
                                    << int(Effect::None) << -1;
    // Holding Ctrl stops the letter from acting as an access key.
    QTest::newRow("Ctrl+letter") << false << top(0) << (ctrl | Qt::Key_E) << "e" << none << top(0)
                                 << int(Effect::None) << -1;
    // Leave keeps the state unchanged and tells the caller to end menu mode.
    QTest::newRow("Esc leaves") << false << top(1) << int(Qt::Key_Escape) << none << none << top(1)
                                << int(Effect::Leave) << -1;
    QTest::newRow("Alt leaves") << false << top(1) << int(Qt::Key_Alt) << none << none << top(1)
                                << int(Effect::Leave) << -1;
    QTest::newRow("F1 leaves") << false << top(1) << int(Qt::Key_F1) << none << none << top(1)
                               << int(Effect::Leave) << -1;
    QTest::newRow("Tab does nothing")
        << false << top(1) << int(Qt::Key_Tab) << "\t" << none << top(1) << int(Effect::None) << -1;
    QTest::newRow("a Latin access key under another layout")
        << false << top(0) << int(0x0423) << QStringLiteral("у") << "e" << open(1, 0) << int(Effect::None)
        << -1;

    // A drop-down open.
    QTest::newRow("Right opens the next")
        << false << open(0, 1) << int(Qt::Key_Right) << none << none << open(1, 0) << int(Effect::None) << -1;
    QTest::newRow("Left wraps to Help")
        << false << open(0, 0) << int(Qt::Key_Left) << none << none << open(2, 0) << int(Effect::None) << -1;
    QTest::newRow("Down") << false << open(0, 0) << int(Qt::Key_Down) << none << none << open(0, 1)
                          << int(Effect::None) << -1;
    QTest::newRow("Down wraps") << false << open(0, 2) << int(Qt::Key_Down) << none << none << open(0, 0)
                                << int(Effect::None) << -1;
    QTest::newRow("Up wraps") << false << open(0, 0) << int(Qt::Key_Up) << none << none << open(0, 2)
                              << int(Effect::None) << -1;
    QTest::newRow("Down from no row")
        << false << open(1, -1) << int(Qt::Key_Down) << none << none << open(1, 0) << int(Effect::None) << -1;
    // From no row, Up goes to Edit's last row, Delete (5).
    QTest::newRow("Up from no row") << false << open(1, -1) << int(Qt::Key_Up) << none << none << open(1, 5)
                                    << int(Effect::None) << -1;
    // Help has only About, so Down stays on row 0.
    QTest::newRow("one row does not wrap")
        << false << open(2, 0) << int(Qt::Key_Down) << none << none << open(2, 0) << int(Effect::None) << -1;
    QTest::newRow("Home") << false << open(1, 3) << int(Qt::Key_Home) << none << none << open(1, 0)
                          << int(Effect::None) << -1;
    QTest::newRow("End") << false << open(1, 0) << int(Qt::Key_End) << none << none << open(1, 5)
                         << int(Effect::None) << -1;
    // Esc with a drop-down open only closes it; effect None keeps menu mode running.
    QTest::newRow("Esc closes the drop-down")
        << false << open(1, 2) << int(Qt::Key_Escape) << none << none << top(1) << int(Effect::None) << -1;
    QTest::newRow("Alt leaves") << false << open(1, 2) << int(Qt::Key_Alt) << none << none << open(1, 2)
                                << int(Effect::Leave) << -1;
    QTest::newRow("F1 on a row leaves")
        << false << open(1, 2) << int(Qt::Key_F1) << none << none << open(1, 2) << int(Effect::Leave) << -1;
    // With no row highlighted, F1 does nothing.
    QTest::newRow("F1 on no row") << false << open(1, -1) << int(Qt::Key_F1) << none << none << open(1, -1)
                                  << int(Effect::None) << -1;
    // Choose with row 1 tells the caller to run Save As; the state itself is unchanged.
    QTest::newRow("Enter chooses") << false << open(0, 1) << int(Qt::Key_Return) << none << none << open(0, 1)
                                   << int(Effect::Choose) << 1;
    QTest::newRow("Enter on no row") << false << open(0, -1) << int(Qt::Key_Return) << none << none
                                     << open(0, -1) << int(Effect::None) << -1;
    // "p" chooses Paste, row 2.
    QTest::newRow("access key chooses")
        << false << open(1, 0) << int(Qt::Key_P) << "p" << none << open(1, 0) << int(Effect::Choose) << 2;
    QTest::newRow("access key, case ignored")
        << false << open(1, 0) << int(Qt::Key_P) << "P" << none << open(1, 0) << int(Effect::Choose) << 2;
    QTest::newRow("Latin access key under another layout")
        << false << open(1, 0) << int(0x0417) << QStringLiteral("з") << "p" << open(1, 0)
        << int(Effect::Choose) << 2;
    QTest::newRow("Ctrl+access key") << false << open(1, 0) << (ctrl | Qt::Key_P) << "p" << none << open(1, 0)
                                     << int(Effect::None) << -1;

    // A collapsed drop-down: only Copy (row 1) shown.
    QTest::newRow("Down on the last shown row expands")
        << true << open(1, 1) << int(Qt::Key_Down) << none << none << open(1, 0, true) << int(Effect::None)
        << -1;
    QTest::newRow("Ctrl+Down expands") << true << open(1, -1) << (ctrl | Qt::Key_Down) << none << none
                                       << open(1, 0, true) << int(Effect::None) << -1;
    // Copy is the only shown row, so Up stays on it.
    QTest::newRow("Up stays among shown rows")
        << true << open(1, 1) << int(Qt::Key_Up) << none << none << open(1, 1) << int(Effect::None) << -1;
    // An access key still reaches a hidden row: "d" chooses Delete, row 5.
    QTest::newRow("access key of a hidden row chooses it")
        << true << open(1, 1) << int(Qt::Key_D) << "d" << none << open(1, 1) << int(Effect::Choose) << 5;
    // Once expanded, every row counts, so Down moves from 1 to 2.
    QTest::newRow("expanded: Down moves on") << true << open(1, 1, true) << int(Qt::Key_Down) << none << none
                                             << open(1, 2, true) << int(Effect::None) << -1;
}

void TestMenuKeyTable::keys()
{
    QFETCH(bool, collapsed);
    QFETCH(MenuState, from);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, latin);

    // The combined int is split back into key and modifiers; the outline is built fresh for every
    // row.
    const QKeyCombination combination = QKeyCombination::fromCombined(key);
    const MenuKeys::Step step = MenuKeys::press(
        outline(collapsed), from, {combination.key(), combination.keyboardModifiers(), text, latin});
    QTEST(step.state, "to");
    QTEST(int(step.effect), "effect");
    QTEST(step.row, "row");
}

void TestMenuKeyTable::accessKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("latin");
    QTest::addColumn<int>("found");

    // The captions are File (0), Вид (1), View (2) and Dock (3); "v" matches View.
    QTest::newRow("typed character") << "v"
                                     << "" << 2;
    QTest::newRow("case ignored") << "F"
                                  << "" << 0;
    // The typed "в" matches Вид, ignoring case, before the Latin "d" can pick Dock.
    QTest::newRow("typed character first") << QStringLiteral("в") << "d" << 1;
    // No caption has "а" as its access key, so the Latin "f" picks File.
    QTest::newRow("then the Latin one") << QStringLiteral("а") << "f" << 0;
    // Neither "щ" nor "o" matches any caption, so the result is -1.
    QTest::newRow("neither") << QStringLiteral("щ") << "o" << -1;
    QTest::newRow("nothing typed") << ""
                                   << "" << -1;
}

void TestMenuKeyTable::accessKeys()
{
    QFETCH(QString, text);
    QFETCH(QString, latin);
    const QStringList captions = {"&File", QStringLiteral("&Вид"), "&View", "&Dock"};
    QTEST(AccessKey::find(captions, text, latin), "found");
}

// No QApplication is created, since these tests need no widgets.
QTEST_APPLESS_MAIN(TestMenuKeyTable)
#include "tst_menukeytable.moc"
