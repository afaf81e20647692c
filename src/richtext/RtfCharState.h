#pragma once

#include "richtext/RtfControlWord.h"

namespace richtext {

// The character formatting of a group, as the file sets it.
struct RtfCharState
{
    int font = -1;
    int size = 24; // half-points
    int foreground = 0;
    int background = 0;
    int link = -1;
    int vertical = 0; // 1 raised, -1 lowered
    int underline = 0; // QTextCharFormat::UnderlineStyle
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool caps = false;
    bool smallCaps = false;
    bool hidden = false;
    // Runs marked \dbch take the associated size and weights, which
    // some writers give only for East Asian text.
    bool doubleByte = false;
    int associatedSize = 0;
    int associatedBold = -1;
    int associatedItalic = -1;

    // Applies a word of kind Character.
    void apply(const RtfWord &word, bool hasParameter, int parameter);
    bool operator==(const RtfCharState &) const = default;
};

} // namespace richtext
