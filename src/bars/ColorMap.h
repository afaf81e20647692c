#pragma once

#include <QColor>

class QPalette;

// The colours a bar and its drop-down menus are painted with. An invalid
// colour stands for "no colour of its own" (the hot colours).
struct ColorMap
{
    QColor color;
    QColor menuColor;
    QColor fontColor;
    QColor selectedColor;
    QColor selectedFontColor;
    QColor buttonFrameColor;
    QColor buttonSelectedColor;
    QColor frameTopLeftOuter;
    QColor frameBottomRightOuter;
    QColor frameTopLeftInner;
    QColor frameBottomRightInner;
    QColor disabledFontColor;
    QColor disabledFontShadow;
    QColor disabledColor;
    QColor shadowColor;
    QColor highlightColor;
    QColor unusedColor;
    QColor hotColor;
    QColor hotFontColor;
    // A light outline around glyphs on the bar background where that is so
    // dark that dark glyphs would vanish on it; invalid otherwise.
    QColor glyphHalo;

    // The "XP Style" scheme, computed from the system colours in `palette`.
    static ColorMap xpStyle(const QPalette &palette);

    // `text` where it stands out on `fill` by a contrast ratio of at least
    // 4.5:1; otherwise black or white, whichever stands out more. Some of the
    // scheme's fills are fixed colours, unreadable under a dark palette's
    // light text.
    static QColor readableOn(const QColor &fill, const QColor &text);
    // The contrast ratio of two colours by their relative luminance, 1 to 21.
    static double contrast(const QColor &a, const QColor &b);
};
