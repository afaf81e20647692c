#include "MenuModeRun.h"
#include "TestWindow.h"

#include "bars/DropDownMenu.h"
#include "bars/HlsColor.h"
#include "bars/MenuBarButton.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"
#include "bars/TActionToolBar.h"
#include "bars/ToolButton.h"
#include "framework/Application.h"
#include "layoutstore/ActionBars.h"
#include "layoutstore/TActionManager.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

class TestBarColours : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hlsOfRgb_data();
    void hlsOfRgb();
    void lightenedBy15_data();
    void lightenedBy15();
    void barsOnTheButtonFace();
    void dropDownMenu();
    void openHeading();
    void unusedRowsGlyphColumn();
    void hotToolButton();
    void lineBetweenToolBarRows();

private:
    TestWindow *m_window = nullptr;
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

// The "XP Style" colours a user sees, painted under the system colours of a
// known palette: a button face that is not the window colour, an off-white
// base and dark red text. The expected colours are the scheme's, worked out
// by hand, never read back from the scheme.
namespace {

const QRgb face = qRgb(236, 233, 216);
const QRgb base = qRgb(255, 255, 250);
const QRgb text = qRgb(10, 0, 0);
const QRgb grayText = qRgb(172, 168, 153);
const QRgb light = qRgb(254, 254, 254);
const QRgb shadow = qRgb(113, 111, 100);
const QRgb selected = qRgb(198, 211, 239);
const QRgb selectedFrame = qRgb(49, 105, 198);
const QRgb outline = qRgb(138, 134, 122);
const QRgb white = qRgb(255, 255, 255);
const QRgb disabledGlyph = qRgb(128, 128, 128);
// The face lightened by 15 (see lightenedBy15).
const QRgb unused = qRgb(247, 245, 238);

QPalette knownPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(face));
    palette.setColor(QPalette::Window, QColor(1, 2, 3));
    palette.setColor(QPalette::Base, QColor(base));
    palette.setColor(QPalette::Text, QColor(text));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(grayText));
    palette.setColor(QPalette::Light, QColor(light));
    palette.setColor(QPalette::Shadow, QColor(shadow));
    return palette;
}

// Whether some pixel of `area` is exactly `colour`: the core of a stroke.
bool inks(const QImage &image, const QRect &area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}

} // namespace

void TestBarColours::initTestCase()
{
    QApplication::setPalette(knownPalette());
}

void TestBarColours::init()
{
    m_window = new TestWindow;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestBarColours::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestBarColours::barsOnTheButtonFace()
{
    TActionMainMenuBar *menuBar = m_window->menuBar;
    const QImage menuBarImage = menuBar->grab().toImage();
    // Right of the last heading.
    QCOMPARE(menuBarImage.pixel(menuBar->width() - 2, menuBar->height() / 2), face);
    TActionToolBar *toolBar = m_window->toolBar;
    QCOMPARE(toolBar->grab().toImage().pixel(toolBar->width() - 3, 3), face);
}

void TestBarColours::dropDownMenu()
{
    m_window->standIn("EditUndo1").enabledRule = true;
    MenuModeRun::byClick(*m_window->menuBar, 1, [&] {
        DropDownMenu *menu = m_window->menuBar->menuMode().dropDown();
        QVERIFY(menu);
        QTest::mouseMove(menu, menu->row(2).rect.center());
        QCOMPARE(menu->highlighted(), 2);
        QVERIFY(menu->isRowEnabled(4));
        QVERIFY(!menu->isRowEnabled(0));
        const QImage image = menu->grab().toImage();

        // An outline, white inside it, joined to the open heading at the top.
        const QRect frame = menu->menuRect();
        for (QPoint corner : {frame.bottomLeft(), frame.bottomRight(), frame.topRight()})
            QCOMPARE(image.pixel(corner), outline);
        QCOMPARE(image.pixel(frame.left(), frame.top() + 4), outline);
        QCOMPARE(image.pixel(frame.left() + 1, frame.bottom() - 1), white);
        QCOMPARE(image.pixel(frame.right() - 1, frame.top() + 4), white);
        QCOMPARE(image.pixel(frame.left() + 2, frame.top()), face);

        // The highlighted row (Paste): framed and filled, dark red text.
        const QRect lit = menu->row(2).rect;
        QCOMPARE(image.pixel(lit.topLeft()), selectedFrame);
        QCOMPARE(image.pixel(lit.bottomRight()), selectedFrame);
        QCOMPARE(image.pixel(lit.left() + 2, lit.center().y()), selected);
        QCOMPARE(image.pixel(lit.right() - 2, lit.center().y()), selected);
        QVERIFY2(inks(image, lit.adjusted(26, 1, -1, -1), text), "highlighted row's text");

        // An enabled row (Undo): the glyph column on the face, dark red text on
        // the base.
        const QRect plain = menu->row(4).rect;
        QCOMPARE(image.pixel(plain.left() + 1, plain.top() + 1), face);
        QCOMPARE(image.pixel(plain.left() + 26, plain.top() + 1), base);
        QCOMPARE(image.pixel(plain.right() - 1, plain.bottom()), base);
        QVERIFY2(inks(image, plain.adjusted(26, 1, -1, -1), text), "plain row's text");

        // A disabled row (Cut): grey text over a light shadow, a grey glyph.
        const QRect disabled = menu->row(0).rect;
        QVERIFY2(inks(image, disabled.adjusted(26, 1, -1, -1), grayText), "disabled text");
        QVERIFY2(inks(image, disabled.adjusted(26, 1, -1, -1), light), "disabled text's shadow");
        QVERIFY2(!inks(image, disabled.adjusted(26, 1, -1, -1), text), "no dark red in the disabled row");
        QVERIFY2(inks(image, QRect(disabled.left(), disabled.top(), 25, disabled.height()), disabledGlyph),
                 "disabled glyph");
    });
}

void TestBarColours::openHeading()
{
    MenuModeRun::byClick(*m_window->menuBar, 1, [&] {
        MenuBarButton *heading = m_window->menuBar->buttons().at(1);
        const QImage image = heading->grab().toImage();
        // Outlined at the left, top and right; open towards its drop-down.
        QCOMPARE(image.pixel(0, 0), outline);
        QCOMPARE(image.pixel(0, image.height() - 2), outline);
        QCOMPARE(image.pixel(image.width() - 2, 2), outline);
        QCOMPARE(image.pixel(2, 2), face);
        QCOMPARE(image.pixel(image.width() / 2, image.height() - 1), face);
    });
}

void TestBarColours::unusedRowsGlyphColumn()
{
    // From the third session on, a row not used lately is hideable; Help's
    // one row shows anyway, its glyph column lighter than the face.
    m_window->manager->actionBars().setSessionCount(3);
    MenuModeRun::byClick(*m_window->menuBar, 2, [&] {
        DropDownMenu *menu = m_window->menuBar->menuMode().dropDown();
        QVERIFY(menu);
        const QImage image = menu->grab().toImage();
        const QRect row = menu->row(0).rect;
        QCOMPARE(image.pixel(row.left() + 2, row.top() + 2), unused);
        QCOMPARE(image.pixel(row.left() + 26, row.top() + 1), base);
    });
}

// The button as it stands on its bar: a button not under the pointer has no
// fill of its own.
void TestBarColours::hotToolButton()
{
    TActionToolBar *bar = m_window->toolBar;
    ToolButton *button = bar->buttons().at(0);
    const QRect at = button->geometry();
    // Right of the glyph: the caption.
    const QRect caption = at.adjusted(24, 2, -2, -2);
    QEvent entered(Application::PointerEntered);
    QCoreApplication::sendEvent(button, &entered);
    const QImage hot = bar->grab().toImage();
    QCOMPARE(hot.pixel(at.topLeft()), selectedFrame);
    QCOMPARE(hot.pixel(at.bottomRight()), selectedFrame);
    QCOMPARE(hot.pixel(at.right() - 1, at.top() + 1), selected);
    QVERIFY2(inks(hot, caption, text), "hot button's caption");

    QEvent left(Application::PointerLeft);
    QCoreApplication::sendEvent(button, &left);
    const QImage cold = bar->grab().toImage();
    QCOMPARE(cold.pixel(at.topLeft()), face);
    QCOMPARE(cold.pixel(at.right() - 1, at.top() + 1), face);
    QVERIFY2(inks(cold, caption, text), "button's caption");
}

void TestBarColours::lineBetweenToolBarRows()
{
    TActionToolBar *bar = m_window->toolBar;
    int needed = 2;
    for (ToolButton *button : bar->buttons())
        needed += button->width();
    m_window->resize(needed - 1, m_window->height());
    QTRY_COMPARE(bar->height(), 26 + 1 + 26);
    const QImage image = bar->grab().toImage();
    QCOMPARE(image.pixel(bar->width() - 2, 26), shadow);
    QCOMPARE(image.pixel(bar->width() - 2, 25), face);
}

QTEST_MAIN(TestBarColours)
#include "tst_barcolours.moc"
