/*
 * Tests the action bar layout tree. It covers the stored layout the main window's design builds,
 * how items fill missing values from their action, how copying by construction or by assignment
 * duplicates every setting and node, and how parent links, hideable marks and the default priority
 * schedule behave. Helpers at the top reach fixed places in the stored tree: bar 1 is the menu
 * bar, its item 1 is &Edit, and Edit's item 1 is Copy. Other helpers walk the tree depth first and
 * turn it into text outlines, owner-link faults and node sets, so that one comparison shows every
 * difference at once.
 */
#include "RecordingBar.h"
#include "RecordingWindow.h"

#include "framework/Action.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/ActionBars.h"
#include "layoutstore/ActionClientItem.h"
#include "layoutstore/PrioritySchedule.h"
#include "layoutstore/TActionManager.h"
#include "mainwindow/TForm1Design.h"

#include <QSet>
#include <QTest>

#include <memory>

namespace {

// One setting somewhere in the bar layout: how to give it a value the stored
// layout does not have, and how to read it.
struct LayoutSetting
{
    // Filled from captureless lambdas, so each member is a plain function pointer. The change must
    // give a value that differs from the stored layout's, and copyCarriesEverySetting checks this
    // before it copies anything.
    void (*change)(ActionBars &bars);
    QVariant (*read)(const ActionBars &bars);
};

// The places the settings are read at: the menu bar's entry with its list of
// menus, and the Edit menu's list with its Copy item, a level further down.
ActionClient *menuBarEntry(const ActionBars &bars)
{
    return bars.at(1);
}
ActionClients &menuBarList(const ActionBars &bars)
{
    return bars.at(1)->items();
}
ActionClients &editList(const ActionBars &bars)
{
    return bars.at(1)->items().at(1)->items();
}
// copyEntry and copyItem both reach the same Copy item. The first types it as ActionClient for the
// settings that entries share, the second as ActionClientItem for the item-only settings.
ActionClient *copyEntry(const ActionBars &bars)
{
    return editList(bars).at(1);
}
ActionClientItem *copyItem(const ActionBars &bars)
{
    return editList(bars).at(1);
}

// Wraps the pointer so that rows compare which object is referred to, not its contents.
QVariant object(QObject *object)
{
    return QVariant::fromValue(object);
}

void addRow(const QString &name, void (*change)(ActionBars &), QVariant (*read)(const ActionBars &))
{
    QTest::newRow(qPrintable(name)) << LayoutSetting{change, read};
}

// The settings bar entries and items share, at `client`.
template <ActionClient *(*client)(const ActionBars &)>
void addClientRows(const QString &where)
{
    // The place to act on is a template argument because the lambdas capture nothing. Each
    // instantiation builds its own accessor into the four rows.
    addRow(
        where + ": changes allowed",
        [](ActionBars &b) { client(b)->setChangesAllowed(ActionClient::Modify); },
        [](const ActionBars &b) { return QVariant(client(b)->changesAllowed()); });
    addRow(
        where + ": color", [](ActionBars &b) { client(b)->setColor(0x0000ff); },
        [](const ActionBars &b) { return QVariant(client(b)->color()); });
    addRow(
        where + ": tag", [](ActionBars &b) { client(b)->setTag(7); },
        [](const ActionBars &b) { return QVariant(client(b)->tag()); });
    addRow(
        where + ": visible", [](ActionBars &b) { client(b)->setVisible(false); },
        [](const ActionBars &b) { return QVariant(client(b)->isVisible()); });
}

// The settings of the item list `list`.
template <ActionClients &(*list)(const ActionBars &)>
void addListRows(const QString &where)
{
    // The same five rows serve any list; `list` picks whether the menu bar's list or the Edit
    // menu's list is changed.
    addRow(
        where + ": caption options",
        [](ActionBars &b) { list(b).setCaptionOptions(ActionClients::CaptionOptions::All); },
        [](const ActionBars &b) { return QVariant(int(list(b).captionOptions())); });
    addRow(
        where + ": hide unused", [](ActionBars &b) { list(b).setHideUnused(false); },
        [](const ActionBars &b) { return QVariant(list(b).hideUnused()); });
    addRow(
        where + ": auto hot keys", [](ActionBars &b) { list(b).setAutoAccessKeys(false); },
        [](const ActionBars &b) { return QVariant(list(b).autoAccessKeys()); });
    addRow(
        where + ": small icons", [](ActionBars &b) { list(b).setSmallIcons(false); },
        [](const ActionBars &b) { return QVariant(list(b).smallIcons()); });
    addRow(
        where + ": customizable", [](ActionBars &b) { list(b).setCustomizable(false); },
        [](const ActionBars &b) { return QVariant(list(b).isCustomizable()); });
}

template <typename Visit>
void visitItems(const ActionClients &list, const Visit &visit)
{
    // Pre-order walk: each item is visited before its children, at every depth.
    for (int i = 0; i < list.count(); ++i) {
        visit(*list.at(i));
        visitItems(list.at(i)->items(), visit);
    }
}

template <typename Visit>
void visitItems(const ActionBars &bars, const Visit &visit)
{
    // Only the items under each bar entry are visited, never the entries themselves.
    for (int i = 0; i < bars.count(); ++i)
        visitItems(bars.at(i)->items(), visit);
}

// The shape of the layout: each entry and, indented by level, each item's
// caption and usage.
QStringList outline(const ActionBars &bars)
{
    QStringList lines;
    for (int i = 0; i < bars.count(); ++i) {
        lines << QStringLiteral("bar %1").arg(i);
        visitItems(bars.at(i)->items(), [&lines](const ActionClientItem &item) {
            // The level counts ancestor items. A menu directly under a bar is level 0 and is
            // indented two spaces. Deepest sits under Deeper, Copy and Edit, so it is level 3,
            // indented 8 spaces, and reads "Deepest 2/1".
            int level = 0;
            for (const ActionClientItem *above = item.parentItem(); above; above = above->parentItem())
                ++level;
            lines << QString(2 * level + 2, ' ') + item.caption()
                         + QStringLiteral(" %1/%2").arg(item.usageCount()).arg(item.lastSession());
        });
    }
    return lines;
}

void listFaults(const ActionClients &list, ActionClient *owner, ActionBarItem *entry, QStringList &faults)
{
    // `owner` is the bar entry for a top-level list and the holding item below that. asItem yields
    // no item for a bar entry, which is reported here as "a bar entry".
    if (list.owner() != owner) {
        const ActionClientItem *item = owner->asItem();
        faults << (item ? item->caption() : QStringLiteral("a bar entry"))
                      + QStringLiteral(": its items have another owner");
    }
    for (int i = 0; i < list.count(); ++i) {
        ActionClientItem *item = list.at(i);
        // Each item must point back to this very list, to the owning item, and to the bar entry at
        // the top of its branch. That entry is passed down unchanged through the recursion.
        if (item->list() != &list)
            faults << item->caption() + QStringLiteral(": in another list");
        if (item->parentItem() != owner->asItem())
            faults << item->caption() + QStringLiteral(": under another item");
        if (item->barEntry() != entry)
            faults << item->caption() + QStringLiteral(": in another bar entry");
        listFaults(item->items(), item, entry, faults);
    }
}

// Every entry and item whose owner links do not lead to where it is in `bars`.
QStringList ownershipFaults(const ActionBars &bars)
{
    // Faults are gathered as text rather than asserted, so one comparison with an empty list
    // reports all of them.
    QStringList faults;
    for (int i = 0; i < bars.count(); ++i) {
        if (bars.at(i)->bars() != &bars)
            faults << QStringLiteral("bar %1: in another layout").arg(i);
        listFaults(bars.at(i)->items(), bars.at(i), bars.at(i), faults);
    }
    return faults;
}

// Every entry, list and item of `bars`.
QSet<const void *> nodes(const ActionBars &bars)
{
    // Each list counts as a node of its own, separate from the entry or item that holds it.
    QSet<const void *> all;
    for (int i = 0; i < bars.count(); ++i)
        all << bars.at(i) << &bars.at(i)->items();
    visitItems(bars, [&all](const ActionClientItem &item) { all << &item << &item.items(); });
    return all;
}

int hideableMarks(const ActionBars &bars)
{
    int marks = 0;
    // The optional's truth test checks whether a mark is set at all, not the bool it holds, so a
    // mark held as false still counts.
    visitItems(bars, [&marks](const ActionClientItem &item) { marks += item.hideableMark() ? 1 : 0; });
    return marks;
}

enum class CopyBy { Construction, AssignmentOverALayout, AssignmentOverNothing };

std::unique_ptr<ActionBars> copyOf(const ActionBars &bars, CopyBy how, const RecordingWindow &window)
{
    if (how == CopyBy::Construction)
        return std::make_unique<ActionBars>(bars);
    auto copy = std::make_unique<ActionBars>();
    if (how == CopyBy::AssignmentOverALayout) {
        // The target already holds a built tree plus an extra item and a third bar. The assignment
        // must therefore drop nodes, not only overwrite the ones that match.
        TForm1Design::storedLayout().build(*copy, window);
        copy->at(0)->items().add()->setCaption(QStringLiteral("Dropped"));
        copy->add();
    }
    *copy = bars;
    return copy;
}

} // namespace

// Each slot creates its own window and layout, so the tests share no state.
class tst_BarLayout : public QObject
{
    Q_OBJECT

private slots:
    void storedLayoutOfTheWindow();
    void itemsTakeOnlyWhatTheyLack_data();
    void itemsTakeOnlyWhatTheyLack();
    void copyIsDeepAndIndependent();
    void copyCarriesEverySetting_data();
    void copyCarriesEverySetting();
    void copyHoldsTheWholeTree_data();
    void copyHoldsTheWholeTree();
    void itemsWalkUpToTheirBar();
    void hideableMarkIsForgottenUpwards();
    void defaultPrioritySchedule();
};

void tst_BarLayout::storedLayoutOfTheWindow()
{
    RecordingWindow window;
    ActionBars bars;
    TForm1Design::storedLayout().build(bars, window);

    // Bar 0 is the tool bar with the three File commands, and bar 1 is the menu bar.
    QCOMPARE(bars.count(), 2);
    ActionBarItem *toolBar = bars.at(0);
    QCOMPARE(toolBar->actionBar(), window.recordingToolBar);
    QCOMPARE(toolBar->items().count(), 3);
    ActionClientItem *open = toolBar->items().at(0);
    QCOMPARE(open->action(), window.component("FileOpen1"));
    QCOMPARE(open->caption(), QStringLiteral("&Open..."));
    QCOMPARE(open->imageIndex(), 5);
    QCOMPARE(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));

    ActionBarItem *menuBar = bars.at(1);
    QCOMPARE(menuBar->actionBar(), window.recordingMenuBar);
    QStringList menus;
    QList<int> sizes;
    for (int i = 0; i < menuBar->items().count(); ++i) {
        ActionClientItem *menu = menuBar->items().at(i);
        // Menus carry no action, only a caption and their own items.
        QVERIFY(!menu->action());
        menus << menu->caption();
        sizes << menu->items().count();
    }
    QCOMPARE(menus, (QStringList{"&File", "&Edit", "&Help"}));
    QCOMPARE(sizes, (QList<int>{3, 6, 1}));

    // Select All has no glyph: its item carries -1, not a borrowed index.
    ActionClientItem *selectAll = menuBar->items().at(1)->items().at(3);
    QCOMPARE(selectAll->action(), window.component("EditSelectAll1"));
    QCOMPARE(selectAll->imageIndex(), -1);
    QCOMPARE(selectAll->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    ActionClientItem *about = menuBar->items().at(2)->items().at(0);
    QCOMPARE(about->caption(), QStringLiteral("&About"));
    QCOMPARE(about->usageCount(), 0);
    QVERIFY(about->isVisible() && about->showCaption() && about->showGlyph() && about->showShortcut());
}

void tst_BarLayout::itemsTakeOnlyWhatTheyLack_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("imageIndex");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<QString>("expectedCaption");
    QTest::addColumn<int>("expectedImage");
    QTest::addColumn<QKeySequence>("expectedShortcut");

    const QKeySequence none;
    const QKeySequence ctrlO(Qt::CTRL | Qt::Key_O);
    const QKeySequence f5(Qt::Key_F5);
    // An image index of 0 is treated as lacking and is replaced by the action's 5. An index of -1
    // is kept, so an item can stay without a glyph even when its action has one.
    QTest::newRow("nothing of its own") << QString() << 0 << none << "&Open..." << 5 << ctrlO;
    QTest::newRow("no glyph of its own") << QString() << -1 << none << "&Open..." << -1 << ctrlO;
    QTest::newRow("all of its own") << "Mine" << 2 << f5 << "Mine" << 2 << f5;
}

void tst_BarLayout::itemsTakeOnlyWhatTheyLack()
{
    QFETCH(QString, caption);
    QFETCH(int, imageIndex);
    QFETCH(QKeySequence, shortcut);
    RecordingWindow window;
    ActionBars bars;
    // A bare layout with one entry and one item, with no design behind it.
    ActionClientItem *item = bars.add()->items().add();
    item->setCaption(caption);
    item->setImageIndex(imageIndex);
    item->setShortcut(shortcut);

    // The item's own values are set first, so this checks what attaching the action does to values
    // already present.
    item->setAction(window.component<Action>("FileOpen1"));

    QTEST(item->caption(), "expectedCaption");
    QTEST(item->imageIndex(), "expectedImage");
    QTEST(item->shortcut(), "expectedShortcut");
}

void tst_BarLayout::copyIsDeepAndIndependent()
{
    RecordingWindow window;
    ActionBars bars;
    TForm1Design::storedLayout().build(bars, window);
    // The session count and a usage count are set to values the stored layout lacks, so finding
    // them in the copy shows they came across.
    bars.setSessionCount(4);
    ActionClientItem *copyItem = bars.at(1)->items().at(1)->items().at(1);
    copyItem->setUsageCount(3);

    ActionBars kept = bars;
    // The original then loses Edit's items, gains a bar and is renumbered; `kept` must see none of
    // this.
    bars.at(1)->items().at(1)->items().clear();
    bars.add();
    bars.setSessionCount(9);

    QCOMPARE(kept.count(), 2);
    QCOMPARE(kept.sessionCount(), 4);
    ActionClientItem *keptCopy = kept.at(1)->items().at(1)->items().at(1);
    QCOMPARE(keptCopy->usageCount(), 3);
    QCOMPARE(keptCopy->action(), window.component("EditCopy1"));
    // The copy's items belong to the copy, not to the original layout.
    QCOMPARE(keptCopy->barEntry(), kept.at(1));
    QCOMPARE(keptCopy->barEntry()->bars(), &kept);

    // Assigning back restores Edit's six items, with their links pointing into `bars` and not into
    // `kept`.
    bars = kept;
    QCOMPARE(bars.count(), 2);
    QCOMPARE(bars.at(1)->items().at(1)->items().count(), 6);
    QCOMPARE(bars.at(1)->items().at(1)->items().at(1)->barEntry(), bars.at(1));
}

void tst_BarLayout::copyCarriesEverySetting_data()
{
    QTest::addColumn<LayoutSetting>("setting");

    addRow(
        "layout: session count", [](ActionBars &b) { b.setSessionCount(7); },
        [](const ActionBars &b) { return QVariant(b.sessionCount()); });
    addRow(
        "layout: show hints", [](ActionBars &b) { b.setShowHints(false); },
        [](const ActionBars &b) { return QVariant(b.showHints()); });
    addRow(
        "layout: hint shortcuts", [](ActionBars &b) { b.setHintShortcuts(false); },
        [](const ActionBars &b) { return QVariant(b.hintShortcuts()); });
    addRow(
        "layout: customizable", [](ActionBars &b) { b.setCustomizable(false); },
        [](const ActionBars &b) { return QVariant(b.isCustomizable()); });

    // Points the menu bar entry at the tool bar's bar, and reads it back as an object identity.
    addRow(
        "bar entry: bar", [](ActionBars &b) { b.at(1)->setActionBar(b.at(0)->actionBar()); },
        [](const ActionBars &b) { return object(b.at(1)->actionBar()); });
    addRow(
        "bar entry: auto size", [](ActionBars &b) { b.at(1)->setAutoSize(false); },
        [](const ActionBars &b) { return QVariant(b.at(1)->autoSize()); });
    addRow(
        "bar entry: glyph layout",
        [](ActionBars &b) { b.at(1)->setGlyphLayout(ActionBarItem::GlyphLayout::Top); },
        [](const ActionBars &b) { return QVariant(int(b.at(1)->glyphLayout())); });
    addClientRows<menuBarEntry>("bar entry");
    addListRows<menuBarList>("bar entry's items");

    addListRows<editList>("sub-items");
    addClientRows<copyEntry>("sub-item");
    addRow(
        "sub-item: action", [](ActionBars &b) { copyItem(b)->setAction(nullptr); },
        [](const ActionBars &b) { return object(copyItem(b)->action()); });
    addRow(
        "sub-item: caption", [](ActionBars &b) { copyItem(b)->setCaption(QStringLiteral("Twice")); },
        [](const ActionBars &b) { return QVariant(copyItem(b)->caption()); });
    addRow(
        "sub-item: image index", [](ActionBars &b) { copyItem(b)->setImageIndex(42); },
        [](const ActionBars &b) { return QVariant(copyItem(b)->imageIndex()); });
    addRow(
        "sub-item: shortcut", [](ActionBars &b) { copyItem(b)->setShortcut(QKeySequence(Qt::Key_F5)); },
        [](const ActionBars &b) { return QVariant(copyItem(b)->shortcut().toString()); });
    addRow(
        "sub-item: show caption", [](ActionBars &b) { copyItem(b)->setShowCaption(false); },
        [](const ActionBars &b) { return QVariant(copyItem(b)->showCaption()); });
    addRow(
        "sub-item: show glyph", [](ActionBars &b) { copyItem(b)->setShowGlyph(false); },
        [](const ActionBars &b) { return QVariant(copyItem(b)->showGlyph()); });
    addRow(
        "sub-item: show shortcut", [](ActionBars &b) { copyItem(b)->setShowShortcut(false); },
        [](const ActionBars &b) { return QVariant(copyItem(b)->showShortcut()); });
    addRow(
        "sub-item: help context", [](ActionBars &b) { copyItem(b)->setHelpContext(12); },
        [](const ActionBars &b) { return QVariant(copyItem(b)->helpContext()); });
    addRow(
        "sub-item: merge index", [](ActionBars &b) { copyItem(b)->setMergeIndex(3); },
        [](const ActionBars &b) { return QVariant(copyItem(b)->mergeIndex()); });
    addRow(
        "sub-item: usage count", [](ActionBars &b) { copyItem(b)->setUsageCount(5); },
        [](const ActionBars &b) { return QVariant(copyItem(b)->usageCount()); });
    addRow(
        "sub-item: last session", [](ActionBars &b) { copyItem(b)->setLastSession(4); },
        [](const ActionBars &b) { return QVariant(copyItem(b)->lastSession()); });
}

void tst_BarLayout::copyCarriesEverySetting()
{
    QFETCH(LayoutSetting, setting);
    RecordingWindow window;
    ActionBars stored;
    TForm1Design::storedLayout().build(stored, window);
    ActionBars bars;
    TForm1Design::storedLayout().build(bars, window);
    // The value read after the change is what every copy must carry.
    setting.change(bars);
    const QVariant changed = setting.read(bars);
    // The row sets a value the stored layout does not have.
    QVERIFY(changed != setting.read(stored));

    // Each pass ends with `bars` changed again, so every copy method starts from the same changed
    // layout.
    for (CopyBy how : {CopyBy::Construction, CopyBy::AssignmentOverALayout, CopyBy::AssignmentOverNothing}) {
        const std::unique_ptr<ActionBars> copy = copyOf(bars, how, window);
        QCOMPARE(setting.read(*copy), changed);
        // The copy keeps it when the original goes back to the stored value,
        // and the original when the copy does.
        bars = stored;
        QCOMPARE(setting.read(*copy), changed);
        setting.change(bars);
        *copy = stored;
        QCOMPARE(setting.read(bars), changed);
    }
}

void tst_BarLayout::copyHoldsTheWholeTree_data()
{
    QTest::addColumn<CopyBy>("how");
    QTest::newRow("copy constructed") << CopyBy::Construction;
    QTest::newRow("assigned over another layout") << CopyBy::AssignmentOverALayout;
    QTest::newRow("assigned over an empty layout") << CopyBy::AssignmentOverNothing;
}

void tst_BarLayout::copyHoldsTheWholeTree()
{
    QFETCH(CopyBy, how);
    RecordingWindow window;
    ActionBars bars;
    TForm1Design::storedLayout().build(bars, window);
    // Two levels deeper than the stored layout goes, with usage data, and
    // every item marked by the hiding rule.
    ActionClientItem *deeper = copyItem(bars)->items().add();
    deeper->setCaption(QStringLiteral("Deeper"));
    ActionClientItem *deepest = deeper->items().add();
    deepest->setCaption(QStringLiteral("Deepest"));
    deepest->setUsageCount(2);
    deepest->setLastSession(1);
    // Marks every item, including the two added ones, so the count shows whether marks travel with
    // a copy.
    visitItems(bars, [](ActionClientItem &item) { item.setHideableMark(true); });
    const QStringList original = outline(bars);
    // This holds 18: the 16 stored items (3 tool bar items, 3 menus and their 3 + 6 + 1 commands)
    // plus Deeper and Deepest.
    const int items = hideableMarks(bars);
    // Two bars, the 16 items of the stored layout and the two added.
    QCOMPARE(original.size(), 2 + 16 + 2);

    const std::unique_ptr<ActionBars> copy = copyOf(bars, how, window);

    QCOMPARE(outline(*copy), original);
    // Every entry and item belongs to the copy, and none is shared with the
    // original.
    QCOMPARE(ownershipFaults(*copy), QStringList());
    // Disjoint node sets of equal size mean the copy made a new node for every entry, list and
    // item.
    QVERIFY(!nodes(*copy).intersects(nodes(bars)));
    QCOMPARE(nodes(*copy).size(), nodes(bars).size());
    // The marks held for the original's items; the copy's are found anew.
    QCOMPARE(hideableMarks(*copy), 0);
    QCOMPARE(hideableMarks(bars), items);
    QCOMPARE(outline(bars), original);
    QCOMPARE(ownershipFaults(bars), QStringList());

    // A change to either leaves the other as it was.
    copyItem(bars)->items().clear();
    bars.at(0)->items().at(0)->setCaption(QStringLiteral("Changed"));
    bars.add();
    QCOMPARE(outline(*copy), original);
    const QStringList changed = outline(bars);
    copy->at(1)->items().clear();
    copy->clear();
    QCOMPARE(outline(bars), changed);

    // Assigned to itself, a layout stays whole.
    ActionBars &same = bars;
    bars = same;
    QCOMPARE(outline(bars), changed);
    QCOMPARE(ownershipFaults(bars), QStringList());
}

void tst_BarLayout::itemsWalkUpToTheirBar()
{
    RecordingWindow window;
    ActionBars bars;
    TForm1Design::storedLayout().build(bars, window);
    ActionClientItem *edit = bars.at(1)->items().at(1);
    ActionClientItem *paste = edit->items().at(2);

    // Top-level menus have no parent item, and items at both levels report the menu bar entry as
    // their bar.
    QCOMPARE(paste->parentItem(), edit);
    QCOMPARE(edit->parentItem(), nullptr);
    QCOMPARE(paste->barEntry(), bars.at(1));
    QCOMPARE(bars.at(0)->items().at(0)->barEntry(), bars.at(0));
}

void tst_BarLayout::hideableMarkIsForgottenUpwards()
{
    RecordingWindow window;
    ActionBars bars;
    TForm1Design::storedLayout().build(bars, window);
    ActionClientItem *edit = bars.at(1)->items().at(1);
    ActionClientItem *cut = edit->items().at(0);
    ActionClientItem *paste = edit->items().at(2);
    for (ActionClientItem *item : {edit, cut, paste})
        item->setHideableMark(true);

    // Recording a session on Paste clears Paste's mark and its parent Edit's mark, but not the
    // mark of its sibling Cut.
    paste->setLastSession(2);
    QVERIFY(!paste->hideableMark());
    QVERIFY(!edit->hideableMark());
    QCOMPARE(cut->hideableMark(), std::optional<bool>(true));

    for (ActionClientItem *item : {edit, cut, paste})
        item->setHideableMark(true);
    // Turning off hiding on Edit's list clears the marks of that list's items and of Edit itself.
    edit->items().setHideUnused(false);
    QVERIFY(!cut->hideableMark() && !paste->hideableMark() && !edit->hideableMark());
}

void tst_BarLayout::defaultPrioritySchedule()
{
    RecordingWindow window;
    const QList<PrioritySchedule::Row> &rows = window.manager->prioritySchedule().rows();
    // The text lists each row as usage=sessions and ends every row with CRLF, so row 2 gives "2=6"
    // and row 25 gives "25=31".
    QCOMPARE(rows.size(), 26);
    QList<int> sessions;
    for (const PrioritySchedule::Row &row : rows)
        sessions << row.sessions;
    QCOMPARE(sessions, (QList<int>{3,  3,  6,  9,  12, 12, 17, 17, 17, 23, 23, 23, 23,
                                   23, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31}));
    QCOMPARE(rows.at(13).usage, QStringLiteral("13"));
    QVERIFY(window.manager->prioritySchedule().text().startsWith("0=3\r\n1=3\r\n2=6\r\n"));
    QVERIFY(window.manager->prioritySchedule().text().endsWith("\r\n25=31\r\n"));
}

QTEST_MAIN(tst_BarLayout)
#include "tst_barlayout.moc"
