/*
 * Maps colour names to colour values and back through one table, which both lookups scan in order.
 * A name matches without regard to case. A value with no entry has no name. System colours are
 * built from their index by systemColour, so the table holds no raw numbers for them.
 */
#include "layoutstore/ColourNames.h"

namespace {

// System colours carry the system's colour index in their low byte.
constexpr Colour systemColour(int index)
{
    // Sets the top byte and puts the index in the low byte: index 5 gives 0xFF000005, and index 30
    // gives 0xFF00001E.
    return Colour(0xFF000000u | unsigned(index));
}

// Order matters for nameOf, which returns the first entry whose value matches.
const struct
{
    const char *name;
    Colour value;
} colours[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", defaultColour},
    {"clScrollBar", systemColour(0)},
    {"clBackground", systemColour(1)},
    {"clActiveCaption", systemColour(2)},
    {"clInactiveCaption", systemColour(3)},
    {"clMenu", systemColour(4)},
    {"clWindow", systemColour(5)},
    {"clWindowFrame", systemColour(6)},
    {"clMenuText", systemColour(7)},
    {"clWindowText", systemColour(8)},
    {"clCaptionText", systemColour(9)},
    {"clActiveBorder", systemColour(10)},
    {"clInactiveBorder", systemColour(11)},
    {"clAppWorkSpace", systemColour(12)},
    {"clHighlight", systemColour(13)},
    {"clHighlightText", systemColour(14)},
    {"clBtnFace", systemColour(15)},
    {"clBtnShadow", systemColour(16)},
    {"clGrayText", systemColour(17)},
    {"clBtnText", systemColour(18)},
    {"clInactiveCaptionText", systemColour(19)},
    {"clBtnHighlight", systemColour(20)},
    {"cl3DDkShadow", systemColour(21)},
    {"cl3DLight", systemColour(22)},
    {"clInfoText", systemColour(23)},
    {"clInfoBk", systemColour(24)},
    {"clHotLight", systemColour(26)},
    {"clGradientActiveCaption", systemColour(27)},
    {"clGradientInactiveCaption", systemColour(28)},
    {"clMenuHighlight", systemColour(29)},
    {"clMenuBar", systemColour(30)},
};

} // namespace

std::optional<Colour> ColourNames::fromName(const QString &name)
{
    // Linear scan with a case-insensitive compare, so "CLRED" and "clRed" give the same value; an
    // unknown name gives nullopt.
    for (const auto &colour : colours) {
        if (name.compare(QLatin1String(colour.name), Qt::CaseInsensitive) == 0)
            return colour.value;
    }
    return std::nullopt;
}

QString ColourNames::nameOf(Colour colour)
{
    for (const auto &entry : colours) {
        // The value must match exactly; a plain colour such as 0x123456, which is not in the
        // table, falls through to the empty result.
        if (entry.value == colour)
            return QLatin1String(entry.name);
    }
    return QString();
}
