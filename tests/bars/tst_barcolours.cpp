#include "bars/ColorMap.h"
#include "bars/HlsColor.h"

#include <QPalette>
#include <QTest>

class TestBarColours : public QObject
{
    Q_OBJECT

private slots:
    void hlsOfRgb_data();
    void hlsOfRgb();
    void lightenedBy15_data();
    void lightenedBy15();
    void xpSchemeFromSystemColours();
};

void TestBarColours::hlsOfRgb_data()
{
    QTest::addColumn<QColor>("rgb");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("luminance");
    QTest::addColumn<int>("saturation");

    QTest::newRow("red") << QColor(255, 0, 0) << 0 << 120 << 240;
    QTest::newRow("grey has the undefined hue") << QColor(128, 128, 128) << 160 << 120 << 0;
    QTest::newRow("XP button face") << QColor(236, 233, 216) << 34 << 213 << 83;
}

void TestBarColours::hlsOfRgb()
{
    QFETCH(QColor, rgb);
    const HlsColor hls = HlsColor::fromRgb(rgb);
    QTEST(hls.hue, "hue");
    QTEST(hls.luminance, "luminance");
    QTEST(hls.saturation, "saturation");
}

void TestBarColours::lightenedBy15_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("white stays white at the top of the scale") << QColor(Qt::white) << QColor(Qt::white);
    QTest::newRow("black") << QColor(Qt::black) << QColor(15, 15, 15);
    QTest::newRow("mid grey") << QColor(128, 128, 128) << QColor(143, 143, 143);
    QTest::newRow("light grey reaches white") << QColor(239, 239, 239) << QColor(Qt::white);
    QTest::newRow("XP button face") << QColor(236, 233, 216) << QColor(247, 245, 238);
    QTest::newRow("saturated red is darkened") << QColor(255, 0, 0) << QColor(223, 0, 0);
    QTest::newRow("saturated blue is darkened") << QColor(0, 0, 255) << QColor(0, 0, 223);
}

void TestBarColours::lightenedBy15()
{
    QFETCH(QColor, colour);
    QTEST(HlsColor::lightened(colour, 15), "expected");
}

void TestBarColours::xpSchemeFromSystemColours()
{
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(236, 233, 216));
    palette.setColor(QPalette::Window, QColor(1, 2, 3));
    palette.setColor(QPalette::Base, QColor(255, 255, 250));
    palette.setColor(QPalette::Text, QColor(10, 0, 0));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(172, 168, 153));
    palette.setColor(QPalette::Light, QColor(254, 254, 254));
    palette.setColor(QPalette::Shadow, QColor(113, 111, 100));

    const ColorMap map = ColorMap::xpStyle(palette);
    const QColor face(236, 233, 216);
    const QColor outline(138, 134, 122);
    QCOMPARE(map.color, face);
    QCOMPARE(map.menuColor, QColor(255, 255, 250));
    QCOMPARE(map.fontColor, QColor(10, 0, 0));
    QCOMPARE(map.selectedColor, QColor(198, 211, 239));
    QCOMPARE(map.selectedFontColor, QColor(Qt::black));
    QCOMPARE(map.btnFrameColor, QColor(49, 105, 198));
    QCOMPARE(map.btnSelectedColor, face);
    QCOMPARE(map.frameTopLeftOuter, outline);
    QCOMPARE(map.frameBottomRightOuter, outline);
    QCOMPARE(map.frameTopLeftInner, QColor(Qt::white));
    QCOMPARE(map.frameBottomRightInner, QColor(Qt::white));
    QCOMPARE(map.disabledFontColor, QColor(172, 168, 153));
    QCOMPARE(map.disabledFontShadow, QColor(254, 254, 254));
    QCOMPARE(map.disabledColor, QColor(128, 128, 128));
    QCOMPARE(map.shadowColor, QColor(113, 111, 100));
    QCOMPARE(map.highlightColor, QColor(247, 245, 238));
    QCOMPARE(map.unusedColor, QColor(247, 245, 238));
    QVERIFY(!map.hotColor.isValid());
    QVERIFY(!map.hotFontColor.isValid());
}

QTEST_APPLESS_MAIN(TestBarColours)
#include "tst_barcolours.moc"
