/*
 * Checks HeightTree against Model, a plain vector of items that answers every query by summing
 * items one by one. compare reads the counts, weight and height totals and widest item from both,
 * then makes 40 random probes of at, findWeight and findHeight. matchesAPlainList builds a tree
 * from seeded random items, then makes 300 rounds of item changes or splices, applying each to the
 * tree and to the model alike and comparing after each round. zeroHeightsAreSkipped checks how
 * findHeight treats runs of items with no height.
 */
#include "textlayout/HeightTree.h"

#include <QRandomGenerator>
#include <QTest>

#include <vector>

namespace {

using Item = HeightTree::Item;

Item item(qint32 weight, qint32 height, qint32 width = 0)
{
    Item i;
    i.weight = weight;
    i.height = height;
    i.width = width;
    return i;
}

// The answers a plain list of items gives, one item at a time.
struct Model
{
    std::vector<Item> items;

    // Sums the weight and height of the items before index; index equal to the size gives the
    // totals, which compare uses.
    HeightTree::Place at(int index) const
    {
        HeightTree::Place p{index, 0, 0};
        for (int i = 0; i < index; ++i) {
            p.weightBefore += items[size_t(i)].weight;
            p.heightBefore += items[size_t(i)].height;
        }
        return p;
    }
    // Returns the first item whose running weight passes unit: weights 2,3 and unit 2 give sums 2
    // then 5, so index 1. A unit at or past the total gives the size.
    int byWeight(qint64 unit) const
    {
        qint64 sum = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            sum += items[i].weight;
            if (unit < sum)
                return int(i);
        }
        return int(items.size());
    }
    // Zero-height items never raise the sum, so they are passed over. With heights 0 and 64, y=0
    // gives index 1. A negative y gives 0, and a y at or past the total is clamped to the last
    // item.
    int byHeight(qint64 y) const
    {
        if (items.empty())
            return 0;
        qint64 sum = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            sum += items[i].height;
            if (y < sum)
                return int(i);
        }
        return int(items.size()) - 1;
    }
    qint32 widest() const
    {
        qint32 w = 0;
        for (const Item &i : items)
            w = qMax(w, i.width);
        return w;
    }
};

void compare(const HeightTree &tree, const Model &model, QRandomGenerator &random)
{
    QCOMPARE(tree.count(), int(model.items.size()));
    const HeightTree::Place end = model.at(int(model.items.size()));
    QCOMPARE(tree.totalWeight(), end.weightBefore);
    QCOMPARE(tree.totalHeight(), end.heightBefore);
    QCOMPARE(tree.maxWidth(), model.widest());
    for (int probe = 0; probe < 40; ++probe) {
        // An empty list is probed at index 0.
        const int index = model.items.empty() ? 0 : int(random.bounded(quint32(model.items.size())));
        const HeightTree::Place p = tree.at(index);
        const HeightTree::Place q = model.at(index);
        QCOMPARE(p.weightBefore, q.weightBefore);
        QCOMPARE(p.heightBefore, q.heightBefore);
        // unit lies in [0, total), or is 0 when the total weight is zero.
        const qint64 unit = end.weightBefore ? qint64(random.bounded(quint64(end.weightBefore))) : 0;
        QCOMPARE(tree.findWeight(unit).index, model.byWeight(unit));
        // y runs from -100 to total+99, so probes fall above the first item and below the last.
        const qint64 y = qint64(random.bounded(quint64(end.heightBefore + 200))) - 100;
        const HeightTree::Place h = tree.findHeight(y);
        QCOMPARE(h.index, model.byHeight(y));
        // heightBefore is checked only for an index inside the list.
        if (h.index < tree.count())
            QCOMPARE(h.heightBefore, model.at(h.index).heightBefore);
    }
}

} // namespace

class TestHeightTree : public QObject
{
    Q_OBJECT

private slots:
    void matchesAPlainList_data();
    void matchesAPlainList();
    void zeroHeightsAreSkipped();
};

void TestHeightTree::matchesAPlainList_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("largest");
    // Small trees stay in one chunk; large ones are cut, joined and cut
    // again by the splices.
    QTest::newRow("one chunk") << 20 << 8;
    QTest::newRow("many chunks") << 5000 << 300;
    QTest::newRow("splices across chunks") << 3000 << 2500;
}

// Random splices and changes keep the tree's sums and searches equal to a
// plain list's.
void TestHeightTree::matchesAPlainList()
{
    QFETCH(int, start);
    QFETCH(int, largest);
    // The seed comes from the row's data, so a failing row gives the same rounds when run again.
    QRandomGenerator random(quint32(start + largest));
    HeightTree tree;
    Model model;
    std::vector<Item> items;
    for (int i = 0; i < start; ++i)
        items.push_back(
            item(1 + int(random.bounded(3)), int(random.bounded(1000)), int(random.bounded(500))));
    tree.replace(0, 0, items);
    model.items = items;
    compare(tree, model, random);
    for (int round = 0; round < 300; ++round) {
        const int count = int(model.items.size());
        // About one round in three changes an item, when there is one; the others splice.
        if (random.bounded(3) == 0 && count > 0) {
            const int index = int(random.bounded(quint32(count)));
            const Item changed =
                item(1 + int(random.bounded(4)), int(random.bounded(2000)), int(random.bounded(900)));
            tree.setItem(index, changed);
            model.items[size_t(index)] = changed;
        } else {
            // The bound count+1 lets a splice start at the end, which appends.
            const int index = count ? int(random.bounded(quint32(count + 1))) : 0;
            // At most largest items are removed, and never past the end of the list.
            const int removed = int(random.bounded(quint32(qMin(largest, count - index) + 1)));
            std::vector<Item> added;
            const int adding = int(random.bounded(quint32(largest + 1)));
            for (int i = 0; i < adding; ++i)
                added.push_back(item(1, int(random.bounded(800)), int(random.bounded(700))));
            tree.replace(index, removed, added);
            model.items.erase(model.items.begin() + index, model.items.begin() + index + removed);
            model.items.insert(model.items.begin() + index, added.begin(), added.end());
        }
        compare(tree, model, random);
        // A failed QCOMPARE only returns from compare, so the loop stops here rather than run more
        // rounds on a tree already known to be wrong.
        if (QTest::currentTestFailed())
            return;
    }
}

// A y inside a run of items of no height falls to the first item after it
// that has one.
void TestHeightTree::zeroHeightsAreSkipped()
{
    HeightTree tree;
    std::vector<Item> items(2000, item(1, 0));
    items[1500].height = 64;
    tree.replace(0, 0, items);
    QCOMPARE(tree.findHeight(0).index, 1500);
    QCOMPARE(tree.findHeight(63).index, 1500);
    // y=64 equals the total height, so it falls past the end and is clamped to the last item.
    QCOMPARE(tree.findHeight(64).index, 1999);
}

QTEST_APPLESS_MAIN(TestHeightTree)
#include "tst_heighttree.moc"
