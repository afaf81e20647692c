/*
 * Checks that bar colours stay readable under a dark application palette. A pure test of
 * ColorMap::readableOn comes first, then rendered tests that grab a drop-down, an open top-level
 * button and a hot tool button into images. Each rendered test looks for the most contrasting
 * pixel of a text or glyph area against that area's fill colour. initTestCase applies the dark
 * palette once for the whole run. init builds a fresh TestWindow with the program's glyphs and
 * cleanup deletes it, so no menu mode or highlight carries over from one test to the next. A last
 * test checks that a light palette still gives no glyph halo and keeps black text.
 */
#include "MenuModeRun.h"
#include "TestWindow.h"

#include "bars/ColorMap.h"
#include "bars/DropDownMenu.h"
#include "bars/MenuBarButton.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"
#include "bars/TActionToolBar.h"
#include "bars/ToolButton.h"
#include "framework/Application.h"
#include "framework/TImageList.h"
#include "layoutstore/TActionManager.h"
#include "resources/Glyphs.h"

#include <QApplication>
#include <QTest>

namespace {

// A desktop's dark theme: light text on dark grey.
QPalette darkPalette()
{
    QPalette palette;
    // One face colour and one text colour are shared by the Window, Button and matching text
    // roles, so widgets painted from any of these roles get the same dark background and light
    // text.
    const QColor face(53, 53, 53);
    const QColor text(230, 230, 230);
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Base, QColor(35, 35, 35));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    // Only the Disabled group's Text is set here; the other groups keep the light text colour set
    // above.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    palette.setColor(QPalette::Light, QColor(90, 90, 90));
    palette.setColor(QPalette::Dark, QColor(25, 25, 25));
    palette.setColor(QPalette::Shadow, QColor(20, 20, 20));
    return palette;
}

// The best contrast any pixel of `area` in `image` has against `fill`: the
// core of a text or glyph stroke.
double strongestContrast(const QImage &image, const QRect &area, const QColor &fill)
{
    // An empty `area` skips both loops and returns this starting value of 1.0, which fails every
    // threshold these tests use.
    double best = 1.0;
    // Both bounds are inclusive because QRect's bottom() and right() are the last row and column
    // inside the rectangle.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, ColorMap::contrast(image.pixelColor(x, y), fill));
    }
    return best;
}

} // namespace

// QtTest runs init before and cleanup after each slot that follows the three fixture slots, so
// every test gets its own window.
class TestDarkPalette : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readableOn_data();
    void readableOn();
    void highlightedRowText();
    void openHeadingText();
    void hotToolButtonCaption();
    void glyphsOnTheBarBackground();
    void lightPaletteLooksAsBefore();

private:
    // These helpers read through m_window, so they only work between init and cleanup.
    MenuBarButton *topItem(int index) const { return m_window->menuBar->buttons().at(index); }
    MenuMode &mode() const { return m_window->menuBar->menuMode(); }
    DropDownMenu *menu() const { return mode().dropDown(); }

    // Created in init and deleted in cleanup.
    TestWindow *m_window = nullptr;
    // Created in init with m_window as its parent and never deleted on its own.
    TImageList *m_glyphs = nullptr;
};

void TestDarkPalette::initTestCase()
{
    // Set once, before init builds any window, so every TestWindow in the run is created under the
    // dark palette.
    QApplication::setPalette(darkPalette());
}

void TestDarkPalette::init()
{
    m_window = new TestWindow;
    // The program's own glyphs, among them the black cross of Delete.
    m_glyphs = new TImageList(m_window);
    Glyphs::addTo(*m_glyphs);
    // The images reach the action manager before show(), so the first paint already has them.
    m_window->manager->setImages(m_glyphs);
    m_window->show();
    // Grabs and pointer events need an exposed window; if the wait fails, the test stops here.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestDarkPalette::cleanup()
{
    // m_window is the parent of the image list made in init, so this one delete is all the
    // teardown needed.
    delete m_window;
    m_window = nullptr;
}

void TestDarkPalette::readableOn_data()
{
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("expected");
    // The same light highlight colour that highlightedRowText expects the menu bar to use under
    // the dark palette.
    const QColor selected(198, 211, 239);
    QTest::newRow("dark text on the highlight stays") << selected << QColor(10, 0, 0) << QColor(10, 0, 0);
    QTest::newRow("light text on the highlight turns black")
        << selected << QColor(230, 230, 230) << QColor(Qt::black);
    QTest::newRow("black on dark grey turns white")
        << QColor(53, 53, 53) << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("light text on dark grey stays")
        << QColor(53, 53, 53) << QColor(230, 230, 230) << QColor(230, 230, 230);
    // On a 140 grey fill, the 120 grey text fails and black is expected, so black must beat white
    // in contrast against this fill.
    QTest::newRow("mid grey text on mid grey turns the better of black and white")
        << QColor(140, 140, 140) << QColor(120, 120, 120) << QColor(Qt::black);
}

void TestDarkPalette::readableOn()
{
    QFETCH(QColor, fill);
    QFETCH(QColor, text);
    QFETCH(QColor, expected);
    // Whether the text is kept or replaced, the result must reach 4.5 against the fill; for the
    // rows that keep their text, this also checks that the input text already met the bar.
    const QColor got = ColorMap::readableOn(fill, text);
    QCOMPARE(got, expected);
    QVERIFY(ColorMap::contrast(got, fill) >= 4.5);
}

void TestDarkPalette::highlightedRowText()
{
    const ColorMap &colors = m_window->menuBar->colors();
    // The highlight stays light even under the dark palette, so the palette's light text must be
    // swapped when drawn on it.
    QCOMPARE(colors.selectedColor, QColor(198, 211, 239));
    m_window->standIn("EditUndo1").enabledRule = true;
    // The checks run in the callback given to MenuModeRun::byClick for top item 1, where menu() is
    // that item's open drop-down.
    MenuModeRun::byClick(*m_window->menuBar, 1, [&] {
        // The highlight comes from moving the pointer, and the next line confirms that row 2 took
        // it.
        QTest::mouseMove(menu(), menu()->row(2).rect.center());
        QCOMPARE(menu()->highlighted(), 2);
        const QImage image = menu()->grab().toImage();
        const QRect row = menu()->row(2).rect;
        // Caption and shortcut, right of the glyph column, inside the frame.
        const QRect text = row.adjusted(26, 2, -2, -2);
        // The left edge of the text area at the row's middle must already be the highlight fill;
        // only rgb() is compared, so alpha is ignored.
        QCOMPARE(image.pixelColor(text.left(), row.center().y()).rgb(), colors.selectedColor.rgb());
        QVERIFY2(strongestContrast(image, text, colors.selectedColor) >= 4.5, "highlighted row");
        // A row that is not highlighted keeps the palette's light text.
        const QRect plain = menu()->row(4).rect.adjusted(26, 2, -2, -2);
        // Row 4 is measured against menuColor, the fill of rows that are not highlighted, not
        // against the highlight.
        QVERIFY(strongestContrast(image, plain, colors.menuColor) >= 4.5);
    });
}

void TestDarkPalette::openHeadingText()
{
    const ColorMap &colors = m_window->menuBar->colors();
    MenuModeRun::byClick(*m_window->menuBar, 1, [&] {
        const QImage image = topItem(1)->grab().toImage();
        // Pixel (2,2) lies inside the button's border and must show the open-heading fill.
        QCOMPARE(image.pixelColor(2, 2).rgb(), colors.buttonSelectedColor.rgb());
        // A 2-pixel inset on every side keeps the border out of the search.
        QVERIFY2(strongestContrast(image, image.rect().adjusted(2, 2, -2, -2), colors.buttonSelectedColor)
                     >= 4.5,
                 "open heading");
    });
}

void TestDarkPalette::hotToolButtonCaption()
{
    ToolButton *button = m_window->toolBar->buttons().at(0);
    // The custom event is sent synchronously, so the button is hot before it is grabbed, without
    // moving the pointer.
    QEvent entered(Application::PointerEntered);
    QCoreApplication::sendEvent(button, &entered);
    const QImage image = button->grab().toImage();
    // This compares the whole QColor, alpha included, unlike the rgb() comparisons in the menu
    // tests.
    QCOMPARE(image.pixelColor(2, 2), m_window->toolBar->colors().selectedColor);
    // Right of the glyph: the caption.
    const QRect caption = image.rect().adjusted(24, 2, -2, -2);
    QVERIFY(strongestContrast(image, caption, m_window->toolBar->colors().selectedColor) >= 4.5);
}

void TestDarkPalette::glyphsOnTheBarBackground()
{
    const ColorMap &colors = m_window->menuBar->colors();
    // Under the dark palette a halo colour exists; lightPaletteLooksAsBefore checks that it is
    // absent for a light one.
    QVERIFY(colors.glyphHalo.isValid());
    m_window->standIn("EditDelete1").enabledRule = true;
    MenuModeRun::byClick(*m_window->menuBar, 1, [&] {
        const QImage image = menu()->grab().toImage();
        // The black cross in the glyph column of "&Delete", not highlighted.
        const QRect row = menu()->row(5).rect;
        // Confirms the row is enabled, so the glyph is drawn as for an enabled row.
        QVERIFY(menu()->isRowEnabled(5));
        // The column is 23 pixels wide, starting 1 pixel in from the row's left edge, and leaves
        // out the row's top and bottom pixels.
        const QRect column(row.left() + 1, row.top() + 1, 23, row.height() - 2);
        // The glyph is measured against colors.color, the unhighlighted background, with a lower
        // bar of 3.0 than the 4.5 used for text.
        QVERIFY2(strongestContrast(image, column, colors.color) >= 3.0, "Delete glyph");
    });
}

void TestDarkPalette::lightPaletteLooksAsBefore()
{
    // This palette is only passed to ColorMap::xpStyle; the application palette stays dark.
    QPalette light;
    light.setColor(QPalette::Button, QColor(236, 233, 216));
    light.setColor(QPalette::Text, Qt::black);
    const ColorMap map = ColorMap::xpStyle(light);
    QVERIFY(!map.glyphHalo.isValid());
    // With a black font colour on the light highlight and on the button highlight, readableOn
    // keeps black in both cases.
    QCOMPARE(ColorMap::readableOn(map.selectedColor, map.fontColor), QColor(Qt::black));
    QCOMPARE(ColorMap::readableOn(map.buttonSelectedColor, Qt::black), QColor(Qt::black));
}

QTEST_MAIN(TestDarkPalette)
#include "tst_darkpalette.moc"
