#pragma once

#include "richtext/RtfControlWord.h"

#include <cstdint>

namespace richtext {

// The character formatting of a group, as the file sets it. Western and East
// Asian text share sizes and weights; complex scripts (right-to-left, Indic,
// Thai ...) have their own, and each script may have its own font. Which
// script the words set is chosen by \ltrch, \loch and \hich (Western), \dbch
// (East Asian) and \rtlch (complex), and holds until the next of them.
struct RtfCharState
{
    enum class Script : std::uint8_t { Western, EastAsian, Complex };
    // What the file set itself since \plain, as bits of Field.
    enum Field : std::uint32_t {
        FontField = 1,
        SizeField = 1 << 1,
        BoldField = 1 << 2,
        ItalicField = 1 << 3,
        UnderlineField = 1 << 4,
        StrikeField = 1 << 5,
        VerticalField = 1 << 6,
        ForegroundField = 1 << 7,
        BackgroundField = 1 << 8,
        CapsField = 1 << 9,
        HiddenField = 1 << 10,
        EastAsianFontField = 1 << 11,
        ComplexFontField = 1 << 12,
        ComplexSizeField = 1 << 13,
        ComplexBoldField = 1 << 14,
        ComplexItalicField = 1 << 15,
    };

    int font = -1;
    int eastAsianFont = -1; // -1: the Western font
    int complexFont = -1;
    int size = 24; // half-points
    int complexSize = 24;
    int foreground = 0;
    int background = 0;
    int link = -1;
    int vertical = 0; // 1 raised, -1 lowered
    int underline = 0; // QTextCharFormat::UnderlineStyle
    std::uint32_t explicitly = 0;
    Script script = Script::Western; // that the words set
    bool bold = false;
    bool italic = false;
    bool complexBold = false;
    bool complexItalic = false;
    bool strike = false;
    bool caps = false;
    bool smallCaps = false;
    bool hidden = false;

    // Applies a word of kind Character.
    void apply(const RtfWord &word, bool hasParameter, int parameter);
    // \f and \af: the font of the script the words set.
    void setFont(int number);
    // The fields that `from` set itself, taken over; the link stays.
    void takeExplicit(const RtfCharState &from);
    // Whether both give the text the same formats, whoever set them.
    bool formatsLike(const RtfCharState &other) const;
    // Whether text of every script takes the Western format.
    bool oneFormat() const;
    bool operator==(const RtfCharState &) const = default;
};

} // namespace richtext
