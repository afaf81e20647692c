/*
 * Tests TImageList, whose glyphs are drawing functions that get a pixel size and are called only
 * when a pixmap is first asked for. Each device pixel ratio is drawn once, and the disabled look
 * is derived from that drawing. The checkerboard shows whether a pixmap was drawn at its full
 * device size or enlarged from a smaller copy. The later tests check the disabled look's colours
 * and offset, drawing through a painter on a 2x surface, and the program's own glyphs at 2x.
 */
#include "bars/GlyphLook.h"
#include "framework/TImageList.h"
#include "resources/Glyphs.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

namespace {

// One device pixel on, one off: any enlargement of a smaller copy shows as
// pairs of equal pixels.
QImage checkerboard(QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(200, 0, 0) : qRgb(0, 0, 200));
    }
    return image;
}

bool isCheckerboard(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The 2x2 board's first row holds both colours, so the parity of x + y picks the
            // colour expected at (x, y): (0,0) wants blue and (1,0) wants red. An enlarged copy
            // repeating blue at (1,0) fails there.
            if (image.pixel(x, y) != checkerboard(QSize(2, 2)).pixel((x + y) % 2, 0))
                return false;
        }
    }
    return true;
}

} // namespace

class TestImageList : public QObject
{
    Q_OBJECT

private slots:
    void drawnOncePerRatioWhenFirstShown();
    void drawnAtTheDevicePixelRatio_data();
    void drawnAtTheDevicePixelRatio();
    void disabledLookAtTwiceTheRatio();
    void painterDrawsAtItsDevicesRatio();
    void programGlyphsAreSharpWhenScaled();
};

void TestImageList::drawnOncePerRatioWhenFirstShown()
{
    TImageList list;
    QList<QSize> asked;
    // Records every size the list asks for, so the test can count how often it draws.
    list.add([&asked](QSize pixels) {
        asked.append(pixels);
        return checkerboard(pixels);
    });
    QCOMPARE(list.count(), 1);
    // Adding draws nothing yet.
    QVERIFY(asked.isEmpty());

    // The second argument picks the normal look (true, the default) or the disabled look (false).
    // The third argument is the device pixel ratio, 1.0 when left out.
    list.pixmap(0);
    list.pixmap(0, false);
    list.pixmap(0, true, 2.0);
    list.pixmap(0, false, 2.0);
    // Four requests make only two drawings, 16 and 32 pixels wide. The disabled look at each ratio
    // reuses the drawing made for the normal look.
    QCOMPARE(asked, (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    // Indexes outside 0..count-1 give a null pixmap and never reach the drawing function.
    QVERIFY(list.pixmap(1, true, 2.0).isNull());
    QVERIFY(list.pixmap(-1).isNull());
}

void TestImageList::drawnAtTheDevicePixelRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("pixels");
    QTest::newRow("1x") << 1.0 << 16;
    // The pixel size is 16 logical pixels times the ratio, so 1.5 gives 24.
    QTest::newRow("1.5x") << 1.5 << 24;
    QTest::newRow("2x") << 2.0 << 32;
}

void TestImageList::drawnAtTheDevicePixelRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(int, pixels);
    TImageList list;
    list.add(&checkerboard);
    const QPixmap glyph = list.pixmap(0, true, ratio);
    QCOMPARE(glyph.size(), QSize(pixels, pixels));
    QCOMPARE(glyph.devicePixelRatio(), ratio);
    // The logical size stays 16 x 16 at every ratio, so the glyph takes the same room on screen.
    QCOMPARE(glyph.deviceIndependentSize(), QSizeF(16, 16));
    // A board that is whole at the full pixel count proves the glyph was drawn at that size and
    // not scaled up.
    QVERIFY(isCheckerboard(glyph.toImage()));
}

void TestImageList::disabledLookAtTwiceTheRatio()
{
    // A single opaque device-pixel square at the top left corner: its shadow
    // copy sits one logical pixel, two device pixels, right and down.
    TImageList list;
    list.add([](QSize pixels) {
        QImage image(pixels, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        image.setPixel(0, 0, qRgb(0, 0, 0));
        image.setPixel(1, 0, qRgba(0, 0, 0, 100)); // outside the mask
        return image;
    });
    const QImage disabled = list.pixmap(0, false, 2.0).toImage();
    const QPalette palette = QApplication::palette();
    // At ratio 2.0, the opaque pixel of the glyph itself is painted in the palette's Dark colour.
    QCOMPARE(disabled.pixel(0, 0), palette.color(QPalette::Dark).rgb());
    // The half-transparent pixel leaves no mark in the disabled look.
    QCOMPARE(qAlpha(disabled.pixel(1, 0)), 0);
    // (1,1) stays clear: the light copy is moved by a whole logical pixel, not by one device
    // pixel.
    QCOMPARE(qAlpha(disabled.pixel(1, 1)), 0);
    QCOMPARE(disabled.pixel(2, 2), palette.color(QPalette::Light).rgb());
}

void TestImageList::painterDrawsAtItsDevicesRatio()
{
    TImageList list;
    list.add(&checkerboard);
    // 64 x 64 device pixels at ratio 2.0 make a 32 x 32 logical surface.
    QImage surface(64, 64, QImage::Format_ARGB32);
    surface.setDevicePixelRatio(2.0);
    surface.fill(Qt::white);
    {
        QPainter painter(&surface);
        // The first glyph covers device pixels 0 to 31. GlyphLook::draw at logical (16, 16) starts
        // at device pixel (32, 32).
        list.draw(painter, 0, 0, 0);
        GlyphLook::draw(painter, list, 0, QPoint(16, 16));
    }
    QVERIFY(isCheckerboard(surface.copy(0, 0, 32, 32)));
    QVERIFY(isCheckerboard(surface.copy(32, 32, 32, 32)));
    // A pixel between the two glyphs stays white, so neither glyph spread beyond its 32 device
    // pixels.
    QCOMPARE(surface.pixel(32, 0), qRgb(255, 255, 255));
}

void TestImageList::programGlyphsAreSharpWhenScaled()
{
    TImageList list;
    Glyphs::addTo(list);
    QCOMPARE(list.count(), 8);
    for (int i = 0; i < list.count(); ++i) {
        const QImage small = list.pixmap(i, true, 1.0).toImage();
        // At ratio 2.0 each glyph is 32 x 32 device pixels. It is compared below with the 1.0
        // pixmap scaled up.
        const QImage sharp = list.pixmap(i, true, 2.0).toImage();
        QCOMPARE(sharp.size(), QSize(32, 32));
        // Drawn anew at 32 x 32, not the 16 x 16 glyph enlarged.
        QVERIFY2(sharp != small.scaled(32, 32), qPrintable(QString::number(i)));
    }
}

QTEST_MAIN(TestImageList)
#include "tst_imagelist.moc"
