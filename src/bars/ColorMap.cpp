#include "bars/ColorMap.h"

#include "bars/HlsColor.h"

#include <QPalette>

namespace {

constexpr int lightening = 15;

} // namespace

ColorMap ColorMap::xpStyle(const QPalette &palette)
{
    // The system colours of the scheme, by the palette role that plays them.
    const QColor btnFace = palette.color(QPalette::Active, QPalette::Button);
    const QColor window = palette.color(QPalette::Active, QPalette::Base);
    const QColor windowText = palette.color(QPalette::Active, QPalette::Text);
    const QColor grayText = palette.color(QPalette::Disabled, QPalette::Text);
    const QColor btnHighlight = palette.color(QPalette::Active, QPalette::Light);
    const QColor darkShadow3d = palette.color(QPalette::Active, QPalette::Shadow);
    const QColor outline(138, 134, 122);

    ColorMap map;
    map.color = btnFace;
    map.menuColor = window;
    map.fontColor = windowText;
    map.selectedColor = QColor(198, 211, 239);
    map.selectedFontColor = Qt::black;
    map.btnFrameColor = QColor(49, 105, 198);
    map.btnSelectedColor = btnFace;
    map.frameTopLeftOuter = outline;
    map.frameBottomRightOuter = outline;
    map.frameTopLeftInner = Qt::white;
    map.frameBottomRightInner = Qt::white;
    map.disabledFontColor = grayText;
    map.disabledFontShadow = btnHighlight;
    map.disabledColor = QColor(128, 128, 128);
    map.shadowColor = darkShadow3d;
    map.highlightColor = HlsColor::lightened(btnFace, lightening);
    map.unusedColor = map.highlightColor;
    return map;
}
