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
    QColor btnFrameColor;
    QColor btnSelectedColor;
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

    // The "XP Style" scheme, computed from the system colours in `palette`.
    static ColorMap xpStyle(const QPalette &palette);
};
