/*
 * Tests UsageRules, which decides from an item's usage count, its last session and the current
 * session count whether a menu item is recently used and whether it may be hidden. A Menus fixture
 * builds one bar entry holding Edit and Help items. Each check builds a fresh UsageRules from the
 * default PrioritySchedule rows and the bar's session count, so changes to counts, sessions or
 * HideUnused show up at the next rules() call. recordUse is checked for how it updates the used
 * item and its ancestors, and isHideable for how it weighs sub-items, visibility and the
 * HideUnused flag.
 */
#include "bars/UsageRules.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/ActionBars.h"
#include "layoutstore/ActionClientItem.h"
#include "layoutstore/PrioritySchedule.h"

#include <QTest>

#include <limits>

namespace {

// The extremes show that the gap between last and current session is worked out without qint32
// wrap-around.
constexpr qint32 maxInt = std::numeric_limits<qint32>::max();
constexpr qint32 minInt = std::numeric_limits<qint32>::min();

// A menu bar entry with "&Edit" (six items) and "&Help" ("&About").
struct Menus
{
    Menus()
    {
        ActionBarItem *entry = bars.add();
        edit = entry->items().add();
        edit->setCaption(QStringLiteral("&Edit"));
        for (const char *caption : {"Cu&t", "&Copy", "&Paste", "Select &All", "&Undo", "&Delete"}) {
            ActionClientItem *item = edit->items().add();
            item->setCaption(QLatin1String(caption));
        }
        help = entry->items().add();
        help->items().add()->setCaption(QStringLiteral("&About"));
    }

    ActionClientItem *editItem(int index) const { return edit->items().at(index); }

    // Built anew on each call so it sees the bar's current session count; calling setSessionCount
    // beforehand is what moves time forward in these tests.
    UsageRules rules() const { return UsageRules(PrioritySchedule().rows(), bars.sessionCount()); }

    // The captions of Edit's hideable items.
    QStringList hideableInEdit() const
    {
        const UsageRules usage = rules();
        QStringList captions;
        for (int i = 0; i < edit->items().count(); ++i) {
            if (usage.isHideable(*editItem(i)))
                captions << editItem(i)->caption();
        }
        return captions;
    }

    ActionBars bars;
    ActionClientItem *edit = nullptr;
    ActionClientItem *help = nullptr;
};

} // namespace

class TestUsageRules : public QObject
{
    Q_OBJECT

private slots:
    void usageTest_data();
    void usageTest();
    void everyItemRecentWithoutSchedule();
    void copyUsedOnceInTheFirstSession_data();
    void copyUsedOnceInTheFirstSession();
    void itemWithSubItems_data();
    void itemWithSubItems();
    void marksFollowChanges();
    void useCountsUpToTheBarEntry();
    void useKeepsMinusOneAndTheTopCount();
};

void TestUsageRules::usageTest_data()
{
    QTest::addColumn<qint32>("count");
    QTest::addColumn<qint32>("last");
    QTest::addColumn<qint32>("session");
    QTest::addColumn<bool>("recent");

    // Each step of the schedule, at the last session it still holds.
    const QList<std::pair<QList<qint32>, qint32>> steps = {{{0, 1}, 3},
                                                           {{2}, 6},
                                                           {{3}, 9},
                                                           {{4, 5}, 12},
                                                           {{6, 8}, 17},
                                                           {{9, 13}, 23},
                                                           {{14, 25, 26, maxInt}, 31}};
    // Each step gives two rows with the last use in session 5. One session before the step runs
    // out, the item is still recent; at the limit it is not. For count 2 and limit 6, session 10
    // (5 sessions on) is recent and session 11 (6 on) is not.
    for (const auto &[counts, sessions] : steps) {
        for (qint32 count : counts) {
            QTest::addRow("count %d, %d sessions on", count, sessions - 1)
                << count << 5 << 5 + sessions - 1 << true;
            QTest::addRow("count %d, %d sessions on", count, sessions) << count << 5 << 5 + sessions << false;
        }
    }
    // A count of -1 keeps an item recent however far the session count has moved. Any other
    // negative count acts like 0, so -7 after 3 sessions is past the {0, 1} limit of 3.
    QTest::newRow("-1 never rarely used") << -1 << 0 << maxInt << true;
    QTest::newRow("other negative count like 0") << -7 << 0 << 3 << false;
    // The gap is session minus last, here 1 - (-2) = 3, which already ends the first step. A last
    // session after the current one counts as recent.
    QTest::newRow("negative last session") << 1 << -2 << 1 << false;
    QTest::newRow("future last session") << 1 << 40 << 3 << true;
    // minInt to maxInt is a gap far past any step and must read as not recent. maxInt to minInt is
    // a negative gap and must read as recent. Neither may wrap around.
    QTest::newRow("farthest apart, no overflow") << 1 << minInt << maxInt << false;
    QTest::newRow("last session far ahead, no overflow") << 1 << maxInt << minInt << true;
}

void TestUsageRules::usageTest()
{
    QFETCH(qint32, count);
    QFETCH(qint32, last);
    QFETCH(qint32, session);

    Menus menus;
    ActionClientItem *item = menus.editItem(0);
    item->setUsageCount(count);
    item->setLastSession(last);
    // The rules get the row's session directly rather than the bar's session count.
    const UsageRules usage(PrioritySchedule().rows(), session);
    QTEST(usage.isRecentlyUsed(*item), "recent");
}

void TestUsageRules::everyItemRecentWithoutSchedule()
{
    Menus menus;
    // With an empty schedule no step can rule an item out, so nothing is rarely used or hideable.
    const UsageRules usage({}, 100);
    QVERIFY(usage.isRecentlyUsed(*menus.editItem(0)));
    QVERIFY(!usage.isHideable(*menus.editItem(0)));
}

void TestUsageRules::copyUsedOnceInTheFirstSession_data()
{
    QTest::addColumn<qint32>("session");
    QTest::addColumn<QStringList>("hideable");
    QTest::addColumn<bool>("aboutHideable");

    const QStringList all = {"Cu&t", "&Copy", "&Paste", "Select &All", "&Undo", "&Delete"};
    QStringList allButCopy = all;
    allButCopy.removeOne(QStringLiteral("&Copy"));
    QTest::newRow("session 1") << 1 << QStringList() << false;
    QTest::newRow("session 2") << 2 << QStringList() << false;
    QTest::newRow("session 3") << 3 << allButCopy << true;
    QTest::newRow("session 4") << 4 << all << true;
}

void TestUsageRules::copyUsedOnceInTheFirstSession()
{
    QFETCH(qint32, session);

    Menus menus;
    // Copy is used while the session count is 1, so recordUse stamps it with session 1 and count
    // 1; the others keep count 0.
    menus.bars.setSessionCount(1);
    UsageRules::recordUse(*menus.editItem(1));
    QCOMPARE(menus.editItem(1)->usageCount(), 1);
    QCOMPARE(menus.editItem(1)->lastSession(), 1);
    // Counts 0 and 1 share the step that ends at 3 sessions. The unused items (last session 0)
    // turn hideable at session 3, and Copy (last session 1) only at session 4.
    menus.bars.setSessionCount(session);
    QTEST(menus.hideableInEdit(), "hideable");
    // About was never used, so it turns hideable with the others at session 3.
    QTEST(menus.rules().isHideable(*menus.help->items().at(0)), "aboutHideable");
    // The top-level items follow the same rule, though the bar never hides them.
    QCOMPARE(menus.rules().isHideable(*menus.edit), session >= 4);
}

void TestUsageRules::itemWithSubItems_data()
{
    QTest::addColumn<bool>("childRecent");
    QTest::addColumn<bool>("childVisible");
    QTest::addColumn<bool>("grandchildRecent");
    QTest::addColumn<bool>("hideUnused");
    QTest::addColumn<bool>("hideable");

    QTest::newRow("all rarely used") << false << true << false << true << true;
    QTest::newRow("recent sub-item keeps it") << true << true << false << true << false;
    QTest::newRow("recent item below a rarely used shown one keeps it")
        << false << true << true << true << false;
    QTest::newRow("invisible recent sub-item does not keep it") << true << false << false << true << true;
    QTest::newRow("recent item below an invisible one keeps it") << true << false << true << true << false;
    QTest::newRow("HideUnused cleared") << false << true << false << false << false;
}

void TestUsageRules::itemWithSubItems()
{
    QFETCH(bool, childRecent);
    QFETCH(bool, childVisible);
    QFETCH(bool, grandchildRecent);
    QFETCH(bool, hideUnused);

    // Session 10: anything last used in session 0 with no count is rarely used.
    Menus menus;
    menus.bars.setSessionCount(10);
    // Paste is the parent; with no count and last session 0 it is rarely used at session 10, as
    // the "all rarely used" row shows.
    ActionClientItem *parent = menus.editItem(2);
    ActionClientItem *child = parent->items().add();
    ActionClientItem *grandchild = child->items().add();
    child->setLastSession(childRecent ? 10 : 0);
    // The child's visibility only decides whether the child's own recent use counts; a recent
    // grandchild keeps the parent even below an invisible child.
    child->setVisible(childVisible);
    grandchild->setLastSession(grandchildRecent ? 10 : 0);
    // HideUnused belongs to the list holding Paste; cleared, it makes Paste unhideable whatever
    // its usage.
    menus.edit->items().setHideUnused(hideUnused);
    QTEST(menus.rules().isHideable(*parent), "hideable");
}

void TestUsageRules::marksFollowChanges()
{
    Menus menus;
    menus.bars.setSessionCount(3);
    ActionClientItem *copy = menus.editItem(1);
    QVERIFY(menus.rules().isHideable(*copy));
    QVERIFY(menus.rules().isHideable(*menus.edit));
    // isHideable leaves its answer as a mark on the item, readable through hideableMark.
    QCOMPARE(copy->hideableMark(), std::optional<bool>(true));

    // A use of the sub-item also renews the marks of the items above it.
    UsageRules::recordUse(*copy);
    QVERIFY(!menus.rules().isHideable(*copy));
    QVERIFY(!menus.rules().isHideable(*menus.edit));

    ActionClientItem *cut = menus.editItem(0);
    QVERIFY(menus.rules().isHideable(*cut));
    // Toggling HideUnused on Edit's list turns Cut's answer off and back on, so the answer follows
    // the flag's current value rather than an earlier mark.
    menus.edit->items().setHideUnused(false);
    QVERIFY(!menus.rules().isHideable(*cut));
    menus.edit->items().setHideUnused(true);
    QVERIFY(menus.rules().isHideable(*cut));
}

void TestUsageRules::useCountsUpToTheBarEntry()
{
    Menus menus;
    menus.bars.setSessionCount(7);
    // The sub-item lies two levels below the top: sub, then Paste, then Edit.
    ActionClientItem *sub = menus.editItem(2)->items().add();
    UsageRules::recordUse(*sub);
    UsageRules::recordUse(*sub);
    // Each recordUse adds one to the count and sets the last session on the item and on every
    // ancestor up to Edit.
    for (ActionClientItem *item : {sub, menus.editItem(2), menus.edit}) {
        QCOMPARE(item->usageCount(), 2);
        QCOMPARE(item->lastSession(), 7);
    }
    // Neighbours are untouched.
    QCOMPARE(menus.editItem(1)->usageCount(), 0);
    QCOMPARE(menus.help->usageCount(), 0);
}

void TestUsageRules::useKeepsMinusOneAndTheTopCount()
{
    Menus menus;
    menus.bars.setSessionCount(4);
    ActionClientItem *copy = menus.editItem(1);
    // -1 is a count that recordUse keeps, and a count at maxInt stays put instead of overflowing;
    // in both cases the last session still moves to 4.
    copy->setUsageCount(-1);
    menus.edit->setUsageCount(maxInt);
    UsageRules::recordUse(*copy);
    QCOMPARE(copy->usageCount(), -1);
    QCOMPARE(copy->lastSession(), 4);
    QCOMPARE(menus.edit->usageCount(), maxInt);
    QCOMPARE(menus.edit->lastSession(), 4);
}

QTEST_GUILESS_MAIN(TestUsageRules)
#include "tst_usagerules.moc"
