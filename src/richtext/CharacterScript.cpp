#include "richtext/CharacterScript.h"

#include <algorithm>

namespace richtext {

namespace {

// Below this, only Latin, Greek, Cyrillic and their marks.
constexpr char16_t firstScriptLetter = 0x0590;

} // namespace

std::optional<RtfCharState::Script> scriptOf(QChar c)
{
    using S = RtfCharState::Script;
    const char16_t u = c.unicode();
    if (u >= firstScriptLetter) {
        if (u <= 0x0FFF || (u >= 0x1000 && u <= 0x109F) || (u >= 0x1780 && u <= 0x17FF)
            || (u >= 0xFB1D && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFE))
            return S::Complex;
        // High surrogates of the planes of CJK ideographs; the low ones go
        // with them.
        if ((u >= 0x1100 && u <= 0x11FF) || (u >= 0x2E80 && u <= 0x2FDF) || (u >= 0x3000 && u <= 0x9FFF)
            || (u >= 0xA000 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7AF) || (u >= 0xD840 && u <= 0xD8BF)
            || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFFEF))
            return S::EastAsian;
    }
    if (c.isLetter())
        return S::Western;
    return std::nullopt;
}

bool hasScriptLetters(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= firstScriptLetter; });
}

} // namespace richtext
