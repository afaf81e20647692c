#pragma once

#include "layoutstore/Colour.h"

#include <QColor>

class QPalette;

// A colour of the layout as the bars paint it.
class LayoutColour
{
public:
    // `schemeColour` for defaultColour; a system colour by the palette role that
    // plays it, or `schemeColour` for one without a role here.
    static QColor toColor(Colour colour, const QColor &schemeColour, const QPalette &palette);
};
