#include "TestWindow.h"

#include "framework/Action.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/ActionBars.h"
#include "layoutstore/ActionClientItem.h"
#include "layoutstore/PrioritySchedule.h"
#include "layoutstore/TActionManager.h"
#include "mainwindow/TForm1Design.h"

#include <QTest>

class tst_BarLayout : public QObject
{
    Q_OBJECT

private slots:
    void storedLayoutOfTheWindow();
    void itemsTakeOnlyWhatTheyLack_data();
    void itemsTakeOnlyWhatTheyLack();
    void copyIsDeepAndIndependent();
    void itemsWalkUpToTheirBar();
    void hideableMarkIsForgottenUpwards();
    void defaultPrioritySchedule();
};

void tst_BarLayout::storedLayoutOfTheWindow()
{
    TestWindow window;
    ActionBars bars;
    TForm1Design::storedLayout().build(bars, window);

    QCOMPARE(bars.count(), 2);
    ActionBarItem *toolBar = bars.at(0);
    QCOMPARE(toolBar->actionBar(), window.toolBar);
    QCOMPARE(toolBar->items().count(), 3);
    ActionClientItem *open = toolBar->items().at(0);
    QCOMPARE(open->action(), window.component("FileOpen1"));
    QCOMPARE(open->caption(), QStringLiteral("&Open..."));
    QCOMPARE(open->imageIndex(), 5);
    QCOMPARE(open->shortCut(), ShortCut(16463));

    ActionBarItem *menuBar = bars.at(1);
    QCOMPARE(menuBar->actionBar(), window.menuBar);
    QStringList menus;
    QList<int> sizes;
    for (int i = 0; i < menuBar->items().count(); ++i) {
        ActionClientItem *menu = menuBar->items().at(i);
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
    QCOMPARE(selectAll->shortCut(), ShortCut(16449));
    ActionClientItem *about = menuBar->items().at(2)->items().at(0);
    QCOMPARE(about->caption(), QStringLiteral("&About"));
    QCOMPARE(about->usageCount(), 0);
    QVERIFY(about->isVisible() && about->showCaption() && about->showGlyph() && about->showShortCut());
}

void tst_BarLayout::itemsTakeOnlyWhatTheyLack_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("imageIndex");
    QTest::addColumn<int>("shortCut");
    QTest::addColumn<QString>("expectedCaption");
    QTest::addColumn<int>("expectedImage");
    QTest::addColumn<int>("expectedShortCut");

    QTest::newRow("nothing of its own") << QString() << 0 << 0 << "&Open..." << 5 << 16463;
    QTest::newRow("no glyph of its own") << QString() << -1 << 0 << "&Open..." << -1 << 16463;
    QTest::newRow("all of its own") << "Mine" << 2 << 99 << "Mine" << 2 << 99;
}

void tst_BarLayout::itemsTakeOnlyWhatTheyLack()
{
    QFETCH(QString, caption);
    QFETCH(int, imageIndex);
    QFETCH(int, shortCut);
    TestWindow window;
    ActionBars bars;
    ActionClientItem *item = bars.add()->items().add();
    item->setCaption(caption);
    item->setImageIndex(imageIndex);
    item->setShortCut(ShortCut(shortCut));

    item->setAction(window.component<Action>("FileOpen1"));

    QTEST(item->caption(), "expectedCaption");
    QTEST(item->imageIndex(), "expectedImage");
    QTEST(int(item->shortCut()), "expectedShortCut");
}

void tst_BarLayout::copyIsDeepAndIndependent()
{
    TestWindow window;
    ActionBars bars;
    TForm1Design::storedLayout().build(bars, window);
    bars.setSessionCount(4);
    ActionClientItem *copyItem = bars.at(1)->items().at(1)->items().at(1);
    copyItem->setUsageCount(3);

    ActionBars kept;
    kept.assign(bars);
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

    bars.assign(kept);
    QCOMPARE(bars.count(), 2);
    QCOMPARE(bars.at(1)->items().at(1)->items().count(), 6);
    QCOMPARE(bars.at(1)->items().at(1)->items().at(1)->barEntry(), bars.at(1));
}

void tst_BarLayout::itemsWalkUpToTheirBar()
{
    TestWindow window;
    ActionBars bars;
    TForm1Design::storedLayout().build(bars, window);
    ActionClientItem *edit = bars.at(1)->items().at(1);
    ActionClientItem *paste = edit->items().at(2);

    QCOMPARE(paste->parentItem(), edit);
    QCOMPARE(edit->parentItem(), nullptr);
    QCOMPARE(paste->barEntry(), bars.at(1));
    QCOMPARE(bars.at(0)->items().at(0)->barEntry(), bars.at(0));
}

void tst_BarLayout::hideableMarkIsForgottenUpwards()
{
    TestWindow window;
    ActionBars bars;
    TForm1Design::storedLayout().build(bars, window);
    ActionClientItem *edit = bars.at(1)->items().at(1);
    ActionClientItem *cut = edit->items().at(0);
    ActionClientItem *paste = edit->items().at(2);
    for (ActionClientItem *item : {edit, cut, paste})
        item->setHideableMark(true);

    paste->setLastSession(2);
    QVERIFY(!paste->hideableMark());
    QVERIFY(!edit->hideableMark());
    QCOMPARE(cut->hideableMark(), std::optional<bool>(true));

    for (ActionClientItem *item : {edit, cut, paste})
        item->setHideableMark(true);
    edit->items().setHideUnused(false);
    QVERIFY(!cut->hideableMark() && !paste->hideableMark() && !edit->hideableMark());
}

void tst_BarLayout::defaultPrioritySchedule()
{
    TestWindow window;
    const QList<PrioritySchedule::Row> &rows = window.manager->prioritySchedule().rows();
    QCOMPARE(rows.size(), 26);
    QList<int> sessions;
    for (const PrioritySchedule::Row &row : rows)
        sessions << row.sessions;
    QCOMPARE(sessions, (QList<int>{3, 3, 6, 9, 12, 12, 17, 17, 17, 23, 23, 23, 23, 23,
                                  31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31}));
    QCOMPARE(rows.at(13).usage, QStringLiteral("13"));
    QVERIFY(window.manager->prioritySchedule().text().startsWith("0=3\r\n1=3\r\n2=6\r\n"));
    QVERIFY(window.manager->prioritySchedule().text().endsWith("\r\n25=31\r\n"));
}

QTEST_MAIN(tst_BarLayout)
#include "tst_barlayout.moc"
