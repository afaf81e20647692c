#pragma once

#include "LayoutDifference.h"

#include <QString>

// The differences from Qt's layout that the layout under test may show.
// Each is listed in AllowedDifferences.cpp with its reason; anything else
// fails the comparison.
namespace AllowedDifferences {

// Why `difference`, found in the case `caseName`, is allowed; empty when it
// is not.
QString reason(const QString &caseName, const LayoutDifference &difference);

} // namespace AllowedDifferences
