#pragma once

#include <QString>

namespace richtext {

// The target of a HYPERLINK field instruction, quoted or bare, with its \l
// anchor as a fragment; empty when the instruction is another field.
QString hyperlinkTarget(const QString &instruction);

} // namespace richtext
