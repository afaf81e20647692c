#pragma once

#include <QTextFormat>

namespace richtext {

// Properties the reader keeps in a list's format (QTextListFormat) beyond
// Qt's own. A layout that draws its own labels gets each item's label from
// listLabel() and places the list's paragraphs by ListAtFileIndents; Qt's own
// layout knows none of them and draws what the Qt style says.
enum ListProperty : int {
    // int: the number of the list's first item: the file's start number, or
    // the next number where a long list goes on in a new one. 1 when absent.
    ListStart = QTextFormat::UserProperty + 0x100,
    // int, a NumberStyle: how the items count when no QTextListFormat::Style
    // says it; style() is then ListDecimal, which Qt's layout draws instead.
    ListNumberStyle,
    // bool: the paragraphs sit at the file's indents. The label starts at the
    // first-line indent, leftMargin() plus the block's FileTextIndent
    // property; the text of every line starts at leftMargin(), the first
    // line's after the label (and a space) when the label reaches past it.
    // No list indent is added: indent() is 0, and the block's textIndent()
    // only places the text for Qt's layout, which draws the label just before
    // the first line.
    ListAtFileIndents,
    // int: the list's nesting level, 0 for the outermost, where indent()
    // does not say it; see listLevel().
    ListLevel,
};

// How a list counts where Qt's styles do not say it.
enum class NumberStyle : int {
    Decimal, // 1, 2, 3
    DecimalZero, // 01, 02, ... 10
    UpperRoman,
    LowerRoman,
    UpperLetter, // A, B, ... Z, AA, BB
    LowerLetter,
    Ordinal, // 1st, 2nd, 3rd
    FullWidthDecimal, // １, ２, ３
    CircledDecimal, // ①, ② ... ㊿, then decimal
    ParenthesizedDecimal, // ⑴, ⑵ ... ⒇, then decimal
    DecimalFullStop, // ⒈, ⒉ ... ⒛, then decimal
    ParenthesizedIdeograph, // ㈠, ㈡ ... ㈩, then decimal
    CjkDigits, // 一, 二 ... 一〇: digit by digit
    ChineseCounting, // 一 ... 十, 十一, 二十, 一百零一
    JapaneseCounting, // 一 ... 十, 十一, 二十, 百一
    KoreanCounting, // 일 ... 십, 십일, 이십, 백일
    KoreanDigits, // 일, 이 ... 일영: digit by digit
    JapaneseLegal, // 壱, 弐, 参 ... 壱拾
    ChineseLegalSimplified, // 壹, 贰, 叁 ... 壹拾
    ChineseLegalTraditional, // 壹, 貳, 參 ... 壹拾
    HeavenlyStems, // 甲, 乙, 丙 ... (10)
    EarthlyBranches, // 子, 丑, 寅 ... (12)
    Sexagenary, // 甲子, 乙丑 ... (60)
    Aiueo, // ア, イ, ウ ... (46)
    AiueoHalfWidth, // ｱ, ｲ, ｳ
    Iroha, // イ, ロ, ハ ... (47)
    IrohaHalfWidth, // ｲ, ﾛ, ﾊ
    KoreanGanada, // 가, 나, 다 ... (14)
    KoreanChosung, // ㄱ, ㄴ, ㄷ ... (14)
    Hebrew, // א, ב ... י, יא ... טו, טז
    ArabicAlpha, // ا, ب, ت ... (28)
    ArabicAbjad, // ا, ب, ج, د ... (28)
    RussianLower, // а, б, в ... (28)
    RussianUpper,
};

} // namespace richtext
