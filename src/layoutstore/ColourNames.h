#pragma once

#include "layoutstore/Colour.h"

#include <QString>

#include <optional>

// The names a colour is stored by in a layout: the plain colours with a name
// and the system colours.
class ColourNames
{
public:
    static std::optional<Colour> fromName(const QString &name);
    // Empty when the colour has no name and is stored as a number.
    static QString nameOf(Colour colour);
};
