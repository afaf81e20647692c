/*
 * Checks listNumber, which writes a number in one of the NumberStyle systems, and listLabel, which
 * builds a whole label from a QTextListFormat. listLabel takes the first number from the ListStart
 * property and, where Qt's own styles lack one, the style from ListNumberStyle. Numbers a style
 * cannot write come out as plain decimal digits.
 */
#include "richtext/ListLabel.h"

#include <QTest>

#include <climits>

using namespace richtext;

class ListLabelTest : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void labels_data();
    void labels();
};

void ListLabelTest::numbers_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");
    using S = NumberStyle;
    // Chinese counting writes 零 for an empty place inside the number (101, 10001) but not at its
    // end (110), and 10 alone is just 十.
    QTest::newRow("Chinese ten") << int(S::ChineseCounting) << 10 << u"十"_qs;
    QTest::newRow("Chinese twenty-one") << int(S::ChineseCounting) << 21 << u"二十一"_qs;
    QTest::newRow("Chinese empty place") << int(S::ChineseCounting) << 101 << u"一百零一"_qs;
    QTest::newRow("Chinese hundred and ten") << int(S::ChineseCounting) << 110 << u"一百一十"_qs;
    QTest::newRow("Chinese ten thousand and one") << int(S::ChineseCounting) << 10001 << u"一万零一"_qs;
    // Japanese counting leaves out the 一 before 百 but keeps it before 万.
    QTest::newRow("Japanese hundred and one") << int(S::JapaneseCounting) << 101 << u"百一"_qs;
    QTest::newRow("Japanese ten thousand") << int(S::JapaneseCounting) << 10000 << u"一万"_qs;
    QTest::newRow("Korean twelve") << int(S::KoreanCounting) << 12 << u"십이"_qs;
    QTest::newRow("legal ten") << int(S::ChineseLegalSimplified) << 10 << u"壹拾"_qs;
    QTest::newRow("traditional legal") << int(S::ChineseLegalTraditional) << 23 << u"貳拾參"_qs;
    QTest::newRow("sexagenary") << int(S::Sexagenary) << 11 << u"甲戌"_qs;
    QTest::newRow("circled fifty") << int(S::CircledDecimal) << 50 << u"㊿"_qs;
    // The circled signs stop at 50; from 51 on, plain digits are used.
    QTest::newRow("past the circled signs") << int(S::CircledDecimal) << 51 << u"51"_qs;
    QTest::newRow("Hebrew fifteen") << int(S::Hebrew) << 15 << u"טו"_qs;
    QTest::newRow("Hebrew hundred and sixteen") << int(S::Hebrew) << 116 << u"קטז"_qs;
    QTest::newRow("ordinal") << int(S::Ordinal) << 112 << u"112th"_qs;
    QTest::newRow("ordinal twenty-second") << int(S::Ordinal) << 22 << u"22nd"_qs;
    // 47 goes past the single kana and takes two signs.
    QTest::newRow("kana past the last sign") << int(S::Aiueo) << 47 << u"アア"_qs;
    // Zero, negative numbers and numbers too large for a style fall back to decimal digits with
    // their sign.
    QTest::newRow("zero in a counting style") << int(S::ChineseCounting) << 0 << u"0"_qs;
    QTest::newRow("negative letters") << int(S::LowerLetter) << -3 << u"-3"_qs;
    QTest::newRow("beyond counting") << int(S::JapaneseCounting) << 123456789 << u"123456789"_qs;
}

void ListLabelTest::numbers()
{
    QFETCH(int, style);
    QFETCH(int, number);
    QFETCH(QString, expected);
    // The style is kept in the data table as an int and cast back here.
    QCOMPARE(listNumber(NumberStyle(style), number), expected);
}

void ListLabelTest::labels_data()
{
    // The column holds QTextFormat, and each row is turned back into a list format with
    // toListFormat.
    QTest::addColumn<QTextFormat>("format");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    QTextListFormat decimal;
    decimal.setStyle(QTextListFormat::ListDecimal);
    QTextListFormat fromSeven = decimal;
    // ListStart is the number of the first item, so position 3 from 7 gives 7 + 3 − 1 = 9.
    fromSeven.setProperty(ListStart, 7);
    QTextListFormat cjk = decimal;
    cjk.setProperty(ListNumberStyle, int(NumberStyle::CjkDigits));
    // CjkDigits stands in for Qt's decimal style and the suffix for the default ".": position 12
    // gives 一二、.
    cjk.setNumberSuffix(u"、"_qs);
    QTextListFormat huge = fromSeven;
    // With a start of INT_MAX, position 3 would pass the int range, and the number stays at
    // INT_MAX instead.
    huge.setProperty(ListStart, INT_MAX);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListCircle);
    // A bullet style ignores ListStart, so every item has the same bullet.
    bullets.setProperty(ListStart, 3);
    QTest::newRow("from one") << QTextFormat(decimal) << 3 << u"3."_qs;
    QTest::newRow("from the start") << QTextFormat(fromSeven) << 3 << u"9."_qs;
    QTest::newRow("style Qt lacks") << QTextFormat(cjk) << 12 << u"一二、"_qs;
    QTest::newRow("start at the end of the numbers") << QTextFormat(huge) << 3 << u"2147483647."_qs;
    QTest::newRow("bullet") << QTextFormat(bullets) << 2 << u"\u25E6"_qs;
}

void ListLabelTest::labels()
{
    QFETCH(QTextFormat, format);
    QFETCH(int, position);
    QFETCH(QString, expected);
    QCOMPARE(listLabel(format.toListFormat(), position), expected);
}

QTEST_MAIN(ListLabelTest)
#include "ListLabelTest.moc"
