/*
 * Turns a list item's position into the label drawn before it. listLabel and listItemNumber ask
 * numberStyle for the counting style, which prefers the ListNumberStyle property over the Qt
 * style. value then adds the position to the list's ListStart, and listNumber writes that number
 * with one of the helpers: alphabetic for letter sequences, roman, digitByDigit, counting for the
 * East Asian systems, hebrew, ordinal or enclosed. listNumber writes zero and negative numbers in
 * decimal before it dispatches, so every helper only sees numbers from 1 up.
 */
#include "richtext/ListLabel.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace richtext {

namespace {

// Letters of an alphabet counted as Qt counts a, b ... z, aa, ab.
QString alphabetic(QStringView letters, int number)
{
    // Bijective base: each step takes the last letter from (n - 1) % base and moves on to (n - 1)
    // / base, so with 26 letters 26 gives z, 27 gives aa and 28 gives ab.
    QString text;
    const int base = int(letters.size());
    for (int n = number; n > 0; n = (n - 1) / base)
        text.prepend(letters.at((n - 1) % base));
    return text;
}

QString roman(int number)
{
    // As Qt's layout draws it: nothing from 5000 on.
    if (number >= 5000)
        return QStringLiteral("?");
    // Greedy from the largest value, with the subtractive pairs listed as values of their own, so
    // 1994 takes m, cm, xc and iv to give mcmxciv.
    static const std::pair<int, const char *> numerals[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString text;
    int n = number;
    for (const auto &[value, numeral] : numerals) {
        for (; n >= value; n -= value)
            text += QLatin1StringView(numeral);
    }
    return text;
}

// Each digit by its sign, zero included.
QString digitByDigit(QStringView digits, int number)
{
    QString text;
    // number is positive here, so QString::number yields only digits and each digitValue is 0 to
    // 9, an index into the ten signs; 105 gives the signs for one, zero and five.
    for (const QChar c : QString::number(number))
        text += digits.at(c.digitValue());
    return text;
}

// How one counting system writes numbers: ten digit signs, four unit signs, and which of its
// habits apply.
struct Counting
{
    QStringView digits; // zero to nine
    QStringView units; // ten, hundred, thousand, ten thousand
    bool oneBeforeUnits; // 一百 rather than 百
    bool oneBeforeTen; // 一十 rather than 十, at the start of a number
    bool zeros; // 零 where a place is empty before a later digit
};

// A number below ten thousand, in words of a counting system; `leading`
// when nothing goes before it.
QString countBelowTenThousand(const Counting &c, int number, bool leading)
{
    QString text;
    bool pendingZero = false;
    // Walks the thousands, hundreds, tens and ones places from the top. A zero place only sets
    // pendingZero, and only once something goes before it (text already written, or a higher part
    // when not leading); the zero sign is written at the next nonzero digit if the system writes
    // zeros. Chinese 101: 一 and 百, the tens zero pends, then 零 and 一 give 一百零一; Japanese, without
    // zeros or oneBeforeUnits, gives 百一.
    for (int place = 3; place >= 0; --place) {
        int power = 1;
        for (int i = 0; i < place; ++i)
            power *= 10;
        const int digit = number / power % 10;
        if (digit == 0) {
            pendingZero = pendingZero || (!text.isEmpty() || !leading);
            continue;
        }
        if (pendingZero && c.zeros && (!text.isEmpty() || !leading))
            text += c.digits.at(0);
        pendingZero = false;
        const bool first = text.isEmpty() && leading;
        // A 1 before a unit is left out unless the system writes it: before ten, oneBeforeTen
        // decides when it is the number's first word and oneBeforeUnits otherwise, so Chinese
        // writes 十 for 10 but 一百一十 for 110.
        const bool skipOne =
            digit == 1 && place > 0
            && !(place == 1 ? (first ? c.oneBeforeTen : c.oneBeforeUnits) : c.oneBeforeUnits);
        if (!skipOne)
            text += c.digits.at(digit);
        if (place > 0)
            text += c.units.at(place - 1);
    }
    return text;
}

QString counting(const Counting &c, int number)
{
    // From a hundred million on there is no unit above the fourth, so the number goes in decimal;
    // below it, high is at most 9999.
    if (number >= 100000000)
        return QString::number(number);
    // The ten-thousands and the rest are written as two numbers below ten thousand, joined by the
    // fourth unit. The rest is not leading when high is set, so zeros right after the unit still
    // get their sign: Chinese 10005 gives 一, 万, then 零五.
    const int high = number / 10000;
    const int low = number % 10000;
    QString text;
    if (high)
        text = countBelowTenThousand(c, high, true) + c.units.at(3);
    // A rest of zero writes nothing, so 20000 is just the high part and its unit.
    if (low)
        text += countBelowTenThousand(c, low, high == 0);
    return text;
}

QString hebrew(int number)
{
    // The letter values reach only 400, so from a thousand on the number goes in decimal.
    if (number >= 1000)
        return QString::number(number);
    static const std::pair<int, char16_t> letters[] = {
        {400, u'ת'}, {300, u'ש'}, {200, u'ר'}, {100, u'ק'}, {90, u'צ'}, {80, u'פ'}, {70, u'ע'},
        {60, u'ס'},  {50, u'נ'},  {40, u'מ'},  {30, u'ל'},  {20, u'כ'}, {10, u'י'}};
    static const char16_t ones[] = u"אבגדהוזחט";
    QString text;
    int n = number;
    // Greedy over the letter values from 400 down to 10, then one letter from ones for the
    // remaining 1 to 9 (index n - 1); 500 takes 400 and 100.
    for (const auto &[value, letter] : letters) {
        for (; n >= value; n -= value)
            text += QChar(letter);
    }
    if (n > 0)
        text += QChar(ones[n - 1]);
    // Fifteen and sixteen are written nine and six, nine and seven.
    return text.replace(u"\u05D9\u05D4"_qs, u"\u05D8\u05D5"_qs)
        .replace(u"\u05D9\u05D5"_qs, u"\u05D8\u05D6"_qs);
}

QString ordinal(int number)
{
    // 11, 12 and 13 in the last two digits take th whatever the last digit is: 111 gives 111th,
    // 121 gives 121st.
    const int tens = number % 100;
    const int ones = number % 10;
    const char *suffix = tens >= 11 && tens <= 13 ? "th"
                         : ones == 1              ? "st"
                         : ones == 2              ? "nd"
                         : ones == 3              ? "rd"
                                                  : "th";
    return QString::number(number) + QLatin1StringView(suffix);
}

// Signs 1 to `count` from `first` in Unicode; decimal beyond.
QString enclosed(char16_t first, int count, int number)
{
    // The signs follow each other in Unicode from first, so number n is first + n - 1; a number
    // past count falls back to decimal.
    return number <= count ? QString(QChar(char16_t(first + number - 1))) : QString::number(number);
}

// The value of the item at a position counted from 1.
int value(const QTextListFormat &format, int position)
{
    // Computed in 64 bits and clamped, so a start near INT_MAX cannot overflow int; start 5 and
    // position 3 give 7.
    const qint64 start = format.hasProperty(ListStart) ? format.intProperty(ListStart) : 1;
    return int(std::clamp<qint64>(start + position - 1, INT_MIN, INT_MAX));
}

} // namespace

QString listNumber(NumberStyle style, int number)
{
    using S = NumberStyle;
    // Only the two decimal styles write zero and negatives themselves; every branch below can rely
    // on number >= 1, which the index number - 1 in several of them needs.
    if (number <= 0 && style != S::Decimal && style != S::DecimalZero)
        return QString::number(number);
    switch (style) {
    case S::Decimal: return QString::number(number);
    case S::DecimalZero:
        // Only 0 to 9 get the leading zero: 7 gives 07 and 0 gives 00, while 12 and -3 stay as
        // they are.
        return number >= 0 && number < 10 ? u'0' + QString::number(number) : QString::number(number);
    case S::UpperRoman: return roman(number).toUpper();
    case S::LowerRoman: return roman(number);
    case S::UpperLetter: return alphabetic(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", number);
    case S::LowerLetter: return alphabetic(u"abcdefghijklmnopqrstuvwxyz", number);
    case S::Ordinal: return ordinal(number);
    case S::FullWidthDecimal: return digitByDigit(u"０１２３４５６７８９", number);
    // Three runs of enclosed signs: 1 to 20 from ①, 21 to 35 from ㉑, 36 to 50 from ㊱; 25 is ㉑ plus
    // four.
    case S::CircledDecimal:
        if (number <= 20)
            return enclosed(u'①', 20, number);
        if (number <= 35)
            return enclosed(u'㉑', 15, number - 20);
        return number <= 50 ? enclosed(u'㊱', 15, number - 35) : QString::number(number);
    case S::ParenthesizedDecimal: return enclosed(u'⑴', 20, number);
    case S::DecimalFullStop: return enclosed(u'⒈', 20, number);
    case S::ParenthesizedIdeograph: return enclosed(u'㈠', 10, number);
    case S::CjkDigits: return digitByDigit(u"〇一二三四五六七八九", number);
    case S::ChineseCounting:
        return counting({u"零一二三四五六七八九", u"十百千万", true, false, true}, number);
    case S::JapaneseCounting:
        return counting({u"〇一二三四五六七八九", u"十百千万", false, false, false}, number);
    case S::KoreanCounting:
        return counting({u"영일이삼사오육칠팔구", u"십백천만", false, false, false}, number);
    case S::KoreanDigits: return digitByDigit(u"영일이삼사오육칠팔구", number);
    case S::JapaneseLegal: return counting({u"〇壱弐参四伍六七八九", u"拾百千万", true, true, false}, number);
    case S::ChineseLegalSimplified:
        return counting({u"零壹贰叁肆伍陆柒捌玖", u"拾佰仟万", true, true, true}, number);
    case S::ChineseLegalTraditional:
        return counting({u"零壹貳參肆伍陸柒捌玖", u"拾佰仟萬", true, true, true}, number);
    case S::HeavenlyStems:
        return number <= 10 ? QString(QStringView(u"甲乙丙丁戊己庚辛壬癸").at(number - 1))
                            : QString::number(number);
    case S::EarthlyBranches:
        return number <= 12 ? QString(QStringView(u"子丑寅卯辰巳午未申酉戌亥").at(number - 1))
                            : QString::number(number);
    case S::Sexagenary:
        // Stem and branch cycle together by (number - 1) % 10 and % 12. 11 pairs the first stem
        // with the eleventh branch, and 61 would repeat the pair of 1, so decimal takes over past
        // 60.
        if (number > 60)
            return QString::number(number);
        return QString(QStringView(u"甲乙丙丁戊己庚辛壬癸").at((number - 1) % 10))
               + QStringView(u"子丑寅卯辰巳午未申酉戌亥").at((number - 1) % 12);
    case S::Aiueo:
        return alphabetic(
            u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン",
            number);
    case S::AiueoHalfWidth: return alphabetic(u"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝ", number);
    case S::Iroha:
        return alphabetic(
            u"イロハニホヘトチリヌルヲワカヨタレソツネナラムウヰノオクヤマケフコエテアサキユメミシヱヒモセス",
            number);
    case S::IrohaHalfWidth:
        // The half-width forms lack wi and we; theirs stand in full width.
        return alphabetic(u"ｲﾛﾊﾆﾎﾍﾄﾁﾘﾇﾙｦﾜｶﾖﾀﾚｿﾂﾈﾅﾗﾑｳヰﾉｵｸﾔﾏｹﾌｺｴﾃｱｻｷﾕﾒﾐｼヱﾋﾓｾｽ", number);
    case S::KoreanGanada: return alphabetic(u"가나다라마바사아자차카타파하", number);
    case S::KoreanChosung: return alphabetic(u"ㄱㄴㄷㄹㅁㅂㅅㅇㅈㅊㅋㅌㅍㅎ", number);
    case S::Hebrew: return hebrew(number);
    case S::ArabicAlpha: return alphabetic(u"ابتثجحخدذرزسشصضطظعغفقكلمنهوي", number);
    case S::ArabicAbjad: return alphabetic(u"ابجدهوزحطيكلمنسعفصقرشتثخذضظغ", number);
    case S::RussianLower: return alphabetic(u"абвгдежзиклмнопрстуфхцчшщэюя", number);
    case S::RussianUpper: return alphabetic(u"АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ", number);
    }
    // Reached for an integer in ListNumberStyle that names no NumberStyle, since numberStyle casts
    // it without a check.
    return QString::number(number);
}

std::optional<NumberStyle> numberStyle(const QTextListFormat &format)
{
    // The file's own style wins over Qt's. Qt's numbered styles map to the matching NumberStyle,
    // and any other style, bullets included, gives nothing.
    if (format.hasProperty(ListNumberStyle))
        return NumberStyle(format.intProperty(ListNumberStyle));
    switch (format.style()) {
    case QTextListFormat::ListDecimal: return NumberStyle::Decimal;
    case QTextListFormat::ListLowerAlpha: return NumberStyle::LowerLetter;
    case QTextListFormat::ListUpperAlpha: return NumberStyle::UpperLetter;
    case QTextListFormat::ListLowerRoman: return NumberStyle::LowerRoman;
    case QTextListFormat::ListUpperRoman: return NumberStyle::UpperRoman;
    default: return std::nullopt;
    }
}

QString listLabel(const QTextListFormat &format, int number)
{
    const std::optional<NumberStyle> style = numberStyle(format);
    if (!style) {
        // Without a counting style the Qt bullet style picks the sign; any other style gets no
        // label.
        switch (format.style()) {
        case QTextListFormat::ListDisc: return QStringLiteral("\u2022");
        case QTextListFormat::ListCircle: return QStringLiteral("\u25E6");
        case QTextListFormat::ListSquare: return QStringLiteral("\u25AA");
        default: return QString();
        }
    }
    // hasProperty tells an absent prefix or suffix from one set empty, and only an absent suffix
    // becomes a full stop. A LowerRoman list starting at 3 labels position 2 as "iv.".
    const QString prefix =
        format.hasProperty(QTextFormat::ListNumberPrefix) ? format.numberPrefix() : QString();
    const QString suffix =
        format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral(".");
    return prefix + listNumber(*style, value(format, number)) + suffix;
}

QString listItemNumber(const QTextListFormat &format, int number)
{
    const std::optional<NumberStyle> style = numberStyle(format);
    // Takes the same path as listLabel's number, so both agree for any format.
    return style ? listNumber(*style, value(format, number)) : QString();
}

int listLevel(const QTextListFormat &format)
{
    if (format.hasProperty(ListLevel))
        return format.intProperty(ListLevel);
    // Without the property the level is indent() - 1, floored at 0: indent 2 gives 1, and indent 0
    // or 1 gives 0.
    return qMax(0, format.indent() - 1);
}

} // namespace richtext
