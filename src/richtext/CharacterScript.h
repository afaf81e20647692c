#pragma once

#include "richtext/RtfCharState.h"

#include <QStringView>

#include <optional>

namespace richtext {

// The script whose formatting a character takes: complex scripts
// (right-to-left, Indic, Thai ...), East Asian, or Western for the other
// letters. Nothing for spaces, digits, punctuation and marks, which take the
// script of the letter before them.
std::optional<RtfCharState::Script> scriptOf(QChar c);

// Whether the text holds a letter of a script other than the Western ones.
bool hasScriptLetters(QStringView text);

} // namespace richtext
