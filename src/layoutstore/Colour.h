#pragma once

#include <QtGlobal>

// A colour as the layout keeps it: 0x00BBGGRR for a plain colour, or one of
// the named values below and the system colours of ColourNames.
using Colour = qint32;

// "Take the colour scheme's": the bars draw with their own colours.
constexpr Colour defaultColour = 0x20000000;
