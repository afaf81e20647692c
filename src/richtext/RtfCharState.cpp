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
    const bool on = !hasParameter || parameter != 0;
    switch (word.word) {
    case W::Plain: {
        const int keptLink = link;
        *this = RtfCharState();
        link = keptLink;
        break;
    }
    case W::Bold: bold = on; break;
    case W::Italic: italic = on; break;
    case W::Underline: underline = on ? word.value : 0; break;
    case W::Strike: strike = on; break;
    case W::Vertical: vertical = on ? word.value : 0; break;
    case W::FontSize: size = hasParameter && parameter > 0 ? std::min(parameter, maxSize) : 24; break;
    case W::Foreground: foreground = parameter; break;
    case W::Background: background = parameter; break;
    case W::Caps: caps = on; break;
    case W::SmallCaps: smallCaps = on; break;
    case W::SingleByte: doubleByte = false; break;
    case W::DoubleByte: doubleByte = true; break;
    case W::AssociatedSize: associatedSize = parameter > 0 ? std::min(parameter, maxSize) : 0; break;
    case W::AssociatedBold: associatedBold = on; break;
    case W::AssociatedItalic: associatedItalic = on; break;
    case W::Hidden: hidden = on; break;
    default: break;
    }
}

} // namespace richtext
