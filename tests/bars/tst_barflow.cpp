/*
 * Checks BarFlow::place, which lays items of given sizes out left to right in rows across a bar of
 * given width. It reports each item's rect, the y of each line between rows and the bar's height.
 * The table shows a one-pixel margin round the items and rows as tall as their tallest item. A row
 * wraps when an item would end past width minus one, and the next row starts separatorHeight plus
 * one pixel below the line.
 */
#include "bars/BarFlow.h"

#include <QTest>

using Rects = QList<QRect>;
using Sizes = QList<QSize>;
using Ints = QList<int>;

class TestBarFlow : public QObject
{
    Q_OBJECT

private slots:
    void place_data();
    void place();
};

void TestBarFlow::place_data()
{
    QTest::addColumn<Sizes>("sizes");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("separatorHeight");
    QTest::addColumn<Rects>("items");
    QTest::addColumn<Ints>("separators");
    QTest::addColumn<int>("height");

    // The widths add to 200, so from x 1 the last item ends at 201: a width of 202 keeps the
    // one-pixel right margin and a single row, while 201 wraps it.
    const Sizes three = {{70, 24}, {80, 24}, {50, 24}};
    QTest::newRow("one row at a wide bar")
        << three << 688 << 1 << Rects{{1, 1, 70, 24}, {71, 1, 80, 24}, {151, 1, 50, 24}} << Ints{} << 26;
    QTest::newRow("last item ends exactly at the right margin")
        << three << 202 << 1 << Rects{{1, 1, 70, 24}, {71, 1, 80, 24}, {151, 1, 50, 24}} << Ints{} << 26;
    QTest::newRow("one pixel short wraps the last item under a line")
        << three << 201 << 1 << Rects{{1, 1, 70, 24}, {71, 1, 80, 24}, {1, 28, 50, 24}} << Ints{26} << 53;
    QTest::newRow("menu bar rows have no line")
        << three << 201 << 0 << Rects{{1, 1, 70, 24}, {71, 1, 80, 24}, {1, 27, 50, 24}} << Ints{26} << 52;
    QTest::newRow("too narrow for any two: one item a row, none dropped")
        << three << 100 << 1 << Rects{{1, 1, 70, 24}, {1, 28, 80, 24}, {1, 55, 50, 24}} << Ints{26, 53} << 80;
    QTest::newRow("an item wider than the bar keeps a row of its own")
        << Sizes{{300, 24}, {20, 24}} << 50 << 1 << Rects{{1, 1, 300, 24}, {1, 28, 20, 24}} << Ints{26} << 53;
    QTest::newRow("every item takes the tallest height")
        << Sizes{{40, 20}, {40, 22}} << 688 << 1 << Rects{{1, 1, 40, 22}, {41, 1, 40, 22}} << Ints{} << 24;
    // With nothing to place only the two margins remain, a height of 2.
    QTest::newRow("no items") << Sizes{} << 688 << 1 << Rects{} << Ints{} << 2;
}

void TestBarFlow::place()
{
    QFETCH(Sizes, sizes);
    QFETCH(int, width);
    QFETCH(int, separatorHeight);

    const BarFlow::Placement placement = BarFlow::place(sizes, width, separatorHeight);
    QTEST(placement.items, "items");
    QTEST(placement.separators, "separators");
    QTEST(placement.height, "height");
}

QTEST_APPLESS_MAIN(TestBarFlow)
#include "tst_barflow.moc"
