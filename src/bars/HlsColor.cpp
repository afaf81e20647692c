/*
 * Converts between RGB and hue, luminance and saturation on the 0 to 240 scale, in integer steps.
 * Most divisions round by adding half the divisor first. lightened converts both ways and moves
 * only the luminance.
 */
#include "bars/HlsColor.h"

#include <algorithm>

namespace {

constexpr int rgbMax = 255;
constexpr int hlsMax = HlsColor::scale;
// The hue of a grey, which has none.
constexpr int undefinedHue = hlsMax * 2 / 3;
// Above this saturation, lightened darkens instead.
constexpr int strongSaturation = 220;

// One channel between n1 and n2 for a hue, wrapped once into the scale: rising over the first
// sixth, at n2 until half, falling back by two thirds, then n1.
int hueToRgb(int n1, int n2, int hue)
{
    if (hue < 0)
        hue += hlsMax;
    if (hue > hlsMax)
        hue -= hlsMax;
    if (hue < hlsMax / 6)
        return n1 + ((n2 - n1) * hue + hlsMax / 12) / (hlsMax / 6);
    if (hue < hlsMax / 2)
        return n2;
    if (hue < hlsMax * 2 / 3)
        return n1 + ((n2 - n1) * (hlsMax * 2 / 3 - hue) + hlsMax / 12) / (hlsMax / 6);
    return n1;
}

} // namespace

HlsColor HlsColor::fromRgb(QColor colour)
{
    const int r = colour.red();
    const int g = colour.green();
    const int b = colour.blue();
    const int cMax = std::max({r, g, b});
    const int cMin = std::min({r, g, b});

    HlsColor hls;
    // The midpoint of the largest and smallest channels: white, with 255 and 255, gives
    // (510*240+255)/510 = 240.
    hls.luminance = ((cMax + cMin) * hlsMax + rgbMax) / (2 * rgbMax);
    // A grey keeps saturation 0 and takes the fixed hue.
    if (cMax == cMin) {
        hls.hue = undefinedHue;
        return hls;
    }

    const int span = cMax - cMin;
    // For dark colours the span is divided by max plus min; for light ones, by its distance from
    // 2*255.
    if (hls.luminance <= hlsMax / 2)
        hls.saturation = (span * hlsMax + (cMax + cMin) / 2) / (cMax + cMin);
    else
        hls.saturation = (span * hlsMax + (2 * rgbMax - cMax - cMin) / 2) / (2 * rgbMax - cMax - cMin);

    const int rDelta = ((cMax - r) * (hlsMax / 6) + span / 2) / span;
    const int gDelta = ((cMax - g) * (hlsMax / 6) + span / 2) / span;
    const int bDelta = ((cMax - b) * (hlsMax / 6) + span / 2) / span;
    // Hue counts from the largest channel: red at 0, green at 80, blue at 160. Pure red (255,0,0)
    // gives gDelta = bDelta = (255*40+127)/255 = 40, so hue 0.
    if (r == cMax)
        hls.hue = bDelta - gDelta;
    else if (g == cMax)
        hls.hue = hlsMax / 3 + rDelta - bDelta;
    else
        hls.hue = hlsMax * 2 / 3 + gDelta - rDelta;
    if (hls.hue < 0)
        hls.hue += hlsMax;
    if (hls.hue > hlsMax)
        hls.hue -= hlsMax;
    return hls;
}

QColor HlsColor::toRgb() const
{
    if (saturation == 0) {
        // Luminance 120 gives grey 120*255/240 = 127.
        const int grey = luminance * rgbMax / hlsMax;
        return QColor(grey, grey, grey);
    }
    const int magic2 = luminance <= hlsMax / 2
                           ? (luminance * (hlsMax + saturation) + hlsMax / 2) / hlsMax
                           : luminance + saturation - (luminance * saturation + hlsMax / 2) / hlsMax;
    const int magic1 = 2 * luminance - magic2;
    auto channel = [&](int h) {
        return std::clamp((hueToRgb(magic1, magic2, h) * rgbMax + hlsMax / 2) / hlsMax, 0, rgbMax);
    };
    // Red is read a third of the circle past the hue and blue a third before; hueToRgb wraps both.
    return QColor(channel(hue + hlsMax / 3), channel(hue), channel(hue - hlsMax / 3));
}

QColor HlsColor::lightened(QColor colour, int amount)
{
    HlsColor hls = fromRgb(colour);
    const int step = hls.saturation > strongSaturation ? -amount : amount;
    // Clamped to the scale, so lightening white leaves it white.
    hls.luminance = std::clamp(hls.luminance + step, 0, hlsMax);
    return hls.toRgb();
}
