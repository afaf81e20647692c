/*
 * Checks that a TStatusBar aligned to a Form's bottom is at least 19 pixels high and grows with
 * its font. The bar stays on the form's bottom edge and spans its full width.
 */
#include "framework/Form.h"
#include "framework/TStatusBar.h"

#include <QApplication>
#include <QTest>

#include <algorithm>

class TestStatusBar : public QObject
{
    Q_OBJECT

private slots:
    void heightFollowsTheFont_data();
    void heightFollowsTheFont();
};

void TestStatusBar::heightFollowsTheFont_data()
{
    QTest::addColumn<QFont>("font");
    QFont design(QStringLiteral("DejaVu Sans"));
    design.setPixelSize(11);
    QTest::newRow("the design's 8 points at 96 dpi") << design;
    QTest::newRow("the system font") << QApplication::font();
    QTest::newRow("10 points") << QFont(QStringLiteral("DejaVu Sans"), 10);
    QTest::newRow("14 points") << QFont(QStringLiteral("DejaVu Sans"), 14);
    QTest::newRow("24 points") << QFont(QStringLiteral("DejaVu Sans"), 24);
}

void TestStatusBar::heightFollowsTheFont()
{
    QFETCH(QFont, font);
    Form form;
    form.resize(400, 300);
    auto *bar = new TStatusBar(&form);
    // 281 + 19 = 300 puts the bar on the form's bottom edge before the alignment is set.
    bar->setGeometry(0, 281, 400, 19);
    form.align(bar, Form::Align::Bottom);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    bar->setFont(font);
    // A font 22 pixels high gives max(19, 27) = 27. An 11 pixel font with a line height of 13
    // gives 19. The height settles after the font change is handled, so the check retries.
    const int text = QFontMetrics(font).height();
    // The design's 19 pixels, or the text with its descenders and margins.
    QTRY_COMPARE(bar->height(), std::max(19, text + 5));
    // QRect::bottom() is y + height - 1, so a flush bar ends at form.height() - 1.
    QCOMPARE(bar->geometry().bottom(), form.height() - 1);
    QCOMPARE(bar->width(), form.width());
}

QTEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"
