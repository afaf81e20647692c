#pragma once

#include <QString>

class QTextDocument;

namespace richtext {

// The most columns a table may have to be written as a Markdown pipe table.
constexpr int maxPipeTableColumns = 64;

// The document as Markdown, as Qt writes it, except for a table of more
// than maxPipeTableColumns columns: such a table is written as one bulleted
// list of its cells for each row, the rows apart by a rule. Qt pads the
// cells of a pipe table to their columns' widths in a way that grows with
// the square of the columns: a row of 10,000 short cells took half a
// gigabyte.
QString documentMarkdown(const QTextDocument &doc);

} // namespace richtext
