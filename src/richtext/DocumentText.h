#pragma once

#include <QString>

class QTextDocument;

namespace richtext {

// The document as text, as it shows: a list paragraph starts with its label
// and a tab, each list level below the first indented by one more tab;
// pictures give nothing. Paragraphs and table cells end with a line break.
QString documentText(const QTextDocument &doc);

} // namespace richtext
