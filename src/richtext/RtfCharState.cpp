/*
 * Keeps the character formatting of an RTF group as control words arrive. apply sets the field
 * that a formatting word names, setFont sets the font of the current script, and each records its
 * field in the explicitly bits. takeExplicit copies only those recorded fields from another state,
 * formatsLike compares two states while ignoring those bits and the current script, and oneFormat
 * tells whether East Asian and complex text would look like Western text.
 */
#include "richtext/RtfCharState.h"

#include <algorithm>

namespace richtext {

namespace {

// The largest size a file may set, in half-points.
constexpr int maxSize = 3276;

} // namespace

void RtfCharState::apply(const RtfWord &word, bool hasParameter, int parameter)
{
    using W = RtfControlWord;
    // A word without a parameter, or with a nonzero one, turns its toggle on: \b turns bold on,
    // \b0 turns it off.
    const bool on = !hasParameter || parameter != 0;
    const bool complex = script == Script::Complex;
    switch (word.word) {
    case W::Plain: {
        // \plain resets every field, including the script and the explicitly bits, but keeps link
        // so that text inside a link stays in it.
        const int keptLink = link;
        *this = RtfCharState();
        link = keptLink;
        return;
    }
    case W::Bold:
    case W::AssociatedBold:
        (complex ? complexBold : bold) = on;
        explicitly |= complex ? ComplexBoldField : BoldField;
        return;
    case W::Italic:
    case W::AssociatedItalic:
        (complex ? complexItalic : italic) = on;
        explicitly |= complex ? ComplexItalicField : ItalicField;
        return;
    case W::FontSize:
    case W::AssociatedSize:
        (complex ? complexSize : size) = hasParameter && parameter > 0 ? std::min(parameter, maxSize) : 24;
        explicitly |= complex ? ComplexSizeField : SizeField;
        return;
    case W::Underline:
        // word.value carries the underline style this word stands for; turning it off stores 0.
        underline = on ? word.value : 0;
        explicitly |= UnderlineField;
        return;
    case W::Strike:
        strike = on;
        explicitly |= StrikeField;
        return;
    case W::Vertical:
        vertical = on ? word.value : 0;
        explicitly |= VerticalField;
        return;
    case W::Foreground:
        // The parameter is stored as it is, with no on test, so \cf0 stores 0.
        foreground = parameter;
        explicitly |= ForegroundField;
        return;
    case W::Background:
        background = parameter;
        explicitly |= BackgroundField;
        return;
    case W::Caps:
        caps = on;
        explicitly |= CapsField;
        return;
    case W::SmallCaps:
        smallCaps = on;
        // Caps and small caps share one bit, so takeExplicit carries both together.
        explicitly |= CapsField;
        return;
    case W::Hidden:
        hidden = on;
        explicitly |= HiddenField;
        return;
    // Switching script sets no bit; it only routes the words that follow.
    case W::ScriptContext: script = Script(word.value); return;
    default: return;
    }
}

void RtfCharState::setFont(int number)
{
    switch (script) {
    case Script::Western:
        font = number;
        explicitly |= FontField;
        break;
    case Script::EastAsian:
        eastAsianFont = number;
        explicitly |= EastAsianFontField;
        break;
    case Script::Complex:
        complexFont = number;
        explicitly |= ComplexFontField;
        break;
    }
}

void RtfCharState::takeExplicit(const RtfCharState &from)
{
    // Only the fields that from set itself are copied. link and script are never taken, and this
    // state's own bits stay, joined by from's.
    const std::uint32_t set = from.explicitly;
    if (set & FontField)
        font = from.font;
    if (set & EastAsianFontField)
        eastAsianFont = from.eastAsianFont;
    if (set & ComplexFontField)
        complexFont = from.complexFont;
    if (set & SizeField)
        size = from.size;
    if (set & ComplexSizeField)
        complexSize = from.complexSize;
    if (set & BoldField)
        bold = from.bold;
    if (set & ComplexBoldField)
        complexBold = from.complexBold;
    if (set & ItalicField)
        italic = from.italic;
    if (set & ComplexItalicField)
        complexItalic = from.complexItalic;
    if (set & UnderlineField)
        underline = from.underline;
    if (set & StrikeField)
        strike = from.strike;
    if (set & VerticalField)
        vertical = from.vertical;
    if (set & ForegroundField)
        foreground = from.foreground;
    if (set & BackgroundField)
        background = from.background;
    if (set & CapsField) {
        caps = from.caps;
        smallCaps = from.smallCaps;
    }
    if (set & HiddenField)
        hidden = from.hidden;
    explicitly |= set;
}

bool RtfCharState::formatsLike(const RtfCharState &other) const
{
    // The copy takes other's bits and script, so neither counts in the comparison; every
    // formatting field and the link must still match.
    RtfCharState a = *this;
    a.explicitly = other.explicitly;
    a.script = other.script;
    return a == other;
}

bool RtfCharState::oneFormat() const
{
    // An East Asian or complex font of -1 means the Western font and so matches; the complex size,
    // bold and italic must equal the shared ones.
    return (eastAsianFont < 0 || eastAsianFont == font) && (complexFont < 0 || complexFont == font)
           && complexSize == size && complexBold == bold && complexItalic == italic;
}

} // namespace richtext
