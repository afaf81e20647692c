/*
 * Converts between a list level's \levelnfc number and the way the list counts, using the one
 * table numberFormats in both directions. Reading maps a number to Qt's list style when Qt has
 * one, and otherwise to Qt's decimal plus the program's own NumberStyle. Writing looks the
 * counting up in the same table and takes the first number listed for it.
 */
#include "richtext/RtfNumberFormat.h"

#include "richtext/ListLabel.h"

#include <utility>

namespace richtext {

namespace {

using S = NumberStyle;

// \levelnfc values and the counting they stand for. Where several values
// count the same way, the first is the one written.
constexpr std::pair<int, NumberStyle> numberFormats[] = {
    {0, S::Decimal},
    {1, S::UpperRoman},
    {2, S::LowerRoman},
    {3, S::UpperLetter},
    {4, S::LowerLetter},
    {5, S::Ordinal},
    // Numbers in words, counted in digits.
    {6, S::Decimal},
    {7, S::Ordinal},
    {10, S::CjkDigits},
    {11, S::JapaneseCounting},
    {12, S::AiueoHalfWidth},
    {13, S::IrohaHalfWidth},
    {14, S::FullWidthDecimal},
    {15, S::Decimal},
    {16, S::JapaneseLegal},
    {17, S::CjkDigits},
    {18, S::CircledDecimal},
    {19, S::FullWidthDecimal},
    {20, S::Aiueo},
    {21, S::Iroha},
    {22, S::DecimalZero},
    {24, S::KoreanGanada},
    {25, S::KoreanChosung},
    {26, S::DecimalFullStop},
    {27, S::ParenthesizedDecimal},
    {28, S::CircledDecimal},
    {29, S::ParenthesizedIdeograph},
    {30, S::HeavenlyStems},
    {31, S::EarthlyBranches},
    {32, S::Sexagenary},
    {37, S::ChineseCounting},
    {33, S::ChineseCounting},
    {34, S::ChineseLegalTraditional},
    {35, S::ChineseCounting},
    {36, S::CjkDigits},
    {38, S::ChineseLegalSimplified},
    {39, S::ChineseCounting},
    {40, S::CjkDigits},
    {41, S::KoreanDigits},
    {42, S::KoreanCounting},
    {43, S::KoreanCounting},
    {44, S::KoreanDigits},
    {45, S::Hebrew},
    {46, S::ArabicAlpha},
    {47, S::Hebrew},
    {48, S::ArabicAbjad},
    {58, S::RussianLower},
    {59, S::RussianUpper},
};

// Besides decimal, Qt draws only Roman numerals and Latin letters; every other counting falls back
// to ListDecimal, and fromNfc then records the real style separately.
QTextListFormat::Style qtStyle(NumberStyle style)
{
    switch (style) {
    case S::UpperRoman: return QTextListFormat::ListUpperRoman;
    case S::LowerRoman: return QTextListFormat::ListLowerRoman;
    case S::UpperLetter: return QTextListFormat::ListUpperAlpha;
    case S::LowerLetter: return QTextListFormat::ListLowerAlpha;
    default: return QTextListFormat::ListDecimal;
    }
}

} // namespace

RtfNumberFormat RtfNumberFormat::fromNfc(int nfc)
{
    // 255 means the level shows no label at all.
    if (nfc == 255)
        return {QTextListFormat::ListStyleUndefined, -1};
    for (const auto &[value, style] : numberFormats) {
        if (value == nfc) {
            const QTextListFormat::Style qt = qtStyle(style);
            // A style needs its own number only when Qt's mapping lost it. For example, nfc 14
            // gives FullWidthDecimal, which Qt turns into ListDecimal, so the result is
            // {ListDecimal, FullWidthDecimal}. nfc 1 gives {ListUpperRoman, -1}, and nfc 6 gives
            // Decimal, so {ListDecimal, -1}.
            const bool qtSaysIt = style == S::Decimal || qt != QTextListFormat::ListDecimal;
            return {qt, qtSaysIt ? -1 : int(style)};
        }
    }
    // Bullets, and numbers in words, which are left as bullets.
    return {QTextListFormat::ListDisc, -1};
}

int RtfNumberFormat::nfc(const QTextListFormat &format)
{
    // A list format that carries no NumberStyle is written as a bullet list.
    const std::optional<NumberStyle> style = richtext::numberStyle(format);
    if (!style)
        return 23;
    // The first matching entry wins, so ChineseCounting writes 37, which is listed before 33, and
    // Decimal writes 0.
    for (const auto &[value, counted] : numberFormats) {
        if (counted == *style)
            return value;
    }
    // A style missing from the table is written as 0, the first decimal entry.
    return 0;
}

} // namespace richtext
