#pragma once

#include "richtext/RtfCharState.h"
#include "richtext/RtfParaState.h"

#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>

namespace richtext {

class RtfColorTable;

// The document's formats for the states the file sets. The character format
// is that of text in `script`: `families` are its font's, `link` the target
// of the hyperlink the text is in.
QTextCharFormat charFormat(const RtfCharState &chr, RtfCharState::Script script, const QStringList &families,
                           const RtfColorTable &colors, const QString &link);
// A list paragraph's indents are its list's whole indent: the label starts at
// the first-line indent and the text at the left indent.
QTextBlockFormat blockFormat(const RtfParaState &para, bool listAtFileIndents);

} // namespace richtext
