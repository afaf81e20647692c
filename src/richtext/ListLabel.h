#pragma once

#include <QString>
#include <QTextListFormat>

namespace richtext {

// An item's number in a list's numbering style, without prefix or suffix;
// empty for bullet styles.
QString listNumber(QTextListFormat::Style style, int number);

// The label a list shows before its item with the given number (counted from
// 1): the number with the list's prefix and suffix, or the bullet.
QString listLabel(const QTextListFormat &format, int number);

} // namespace richtext
