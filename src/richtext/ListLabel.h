#pragma once

#include "richtext/ListProperty.h"

#include <QString>
#include <QTextListFormat>

#include <optional>

namespace richtext {

// An item's number in a counting style, without prefix or suffix. Styles
// without a way to write a number (zero, negative, or past their last sign)
// write it in decimal.
QString listNumber(NumberStyle style, int number);

// The counting style of a list: its ListNumberStyle, else what its Qt style
// says; nothing for bullets.
std::optional<NumberStyle> numberStyle(const QTextListFormat &format);

// The number part of the label of the item at the given position (counted
// from 1): counted from the list's start in its style; empty for bullets.
QString listItemNumber(const QTextListFormat &format, int number);

// The label a list shows before its item at the given position (counted
// from 1): the number counted from the list's start in its style, with the
// list's prefix and suffix, or the bullet.
QString listLabel(const QTextListFormat &format, int number);

// The list's nesting level, 0 for the outermost.
int listLevel(const QTextListFormat &format);

} // namespace richtext
