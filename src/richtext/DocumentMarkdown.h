#pragma once

#include <QString>

class QTextDocument;

namespace richtext {

// The document as Markdown, as Qt writes it, except for a table whose pipe
// table would be much larger than its text: such a table is written as one
// bulleted list of its cells for each row, the rows apart by a rule. Qt pads
// every paragraph of a cell to the width of its column's widest cell, all
// of a cell's paragraphs counted together, so a cell of many paragraphs
// grows with their square: a row of 10,000 cells, which the reader puts in
// 64 columns, the last holding the rest, took half a gigabyte.
QString documentMarkdown(const QTextDocument &doc);

} // namespace richtext
