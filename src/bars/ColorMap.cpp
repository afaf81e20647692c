/*
 * Builds the XP Style scheme from a palette's system colours plus fixed colours. It also measures
 * contrast by sRGB relative luminance, so that text and glyphs can be kept readable on the fills.
 */
#include "bars/ColorMap.h"

#include "bars/HlsColor.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

constexpr int lightening = 15;
// The contrast ratio that readableOn requires of the given text colour.
constexpr double readableText = 4.5;
// What a glyph's dark strokes need against the bar to be made out.
constexpr double visibleShape = 3.0;

double luminance(const QColor &colour)
{
    // Undoes the sRGB curve per channel. Values up to 0.04045 are scaled linearly and the rest
    // follow the 2.4 power.
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    // The weights sum to 1, so luminance runs from 0 for black to 1 for white.
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

} // namespace

ColorMap ColorMap::xpStyle(const QPalette &palette)
{
    // The system colours of the scheme, by the palette role that plays them.
    const QColor buttonFace = palette.color(QPalette::Active, QPalette::Button);
    const QColor window = palette.color(QPalette::Active, QPalette::Base);
    const QColor windowText = palette.color(QPalette::Active, QPalette::Text);
    const QColor grayText = palette.color(QPalette::Disabled, QPalette::Text);
    const QColor buttonHighlight = palette.color(QPalette::Active, QPalette::Light);
    const QColor darkShadow3d = palette.color(QPalette::Active, QPalette::Shadow);
    const QColor outline(138, 134, 122);

    ColorMap map;
    map.color = buttonFace;
    map.menuColor = window;
    map.fontColor = windowText;
    map.selectedColor = QColor(198, 211, 239);
    map.selectedFontColor = Qt::black;
    map.buttonFrameColor = QColor(49, 105, 198);
    map.buttonSelectedColor = buttonFace;
    map.frameTopLeftOuter = outline;
    map.frameBottomRightOuter = outline;
    map.frameTopLeftInner = Qt::white;
    map.frameBottomRightInner = Qt::white;
    map.disabledFontColor = grayText;
    map.disabledFontShadow = buttonHighlight;
    map.disabledColor = QColor(128, 128, 128);
    map.shadowColor = darkShadow3d;
    map.highlightColor = HlsColor::lightened(buttonFace, lightening);
    // Rarely used menu rows share the highlight colour in their glyph column.
    map.unusedColor = map.highlightColor;
    // Black under 3:1 against the face means the face is dark. Otherwise glyphHalo stays invalid.
    if (contrast(buttonFace, Qt::black) < visibleShape)
        map.glyphHalo = QColor(210, 210, 210);
    return map;
}

double ColorMap::contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 keeps the ratio finite at black. Black on white gives 1.05 / 0.05 = 21, and equal
    // colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ColorMap::readableOn(const QColor &fill, const QColor &text)
{
    if (contrast(fill, text) >= readableText)
        return text;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // Ties go to black.
    return contrast(fill, black) >= contrast(fill, white) ? black : white;
}
