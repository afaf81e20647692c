#pragma once

#include <QColor>

// A colour as hue, luminance and saturation on the 0 to 240 scale the bars'
// colour scheme is computed on. Integer arithmetic, so the results are the
// same on every platform.
struct HlsColor
{
    static constexpr int scale = 240;

    int hue = 0;
    int luminance = 0;
    int saturation = 0;

    static HlsColor fromRgb(QColor colour);
    QColor toRgb() const;

    // Raises the luminance by `amount`, or lowers it for strongly saturated
    // colours, which would otherwise wash out towards white.
    static QColor lightened(QColor colour, int amount);
};
