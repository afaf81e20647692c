#pragma once

#include "richtext/RtfCharState.h"
#include "richtext/RtfParaState.h"

#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>

namespace richtext {

class RtfColorTable;

// The document's formats for the states the file sets. `families` are the
// run's font's, `link` the target of the hyperlink the run is in.
QTextCharFormat charFormat(const RtfCharState &chr, const QStringList &families, const RtfColorTable &colors,
                           const QString &link);
QTextBlockFormat blockFormat(const RtfParaState &para);

} // namespace richtext
