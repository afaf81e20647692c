#pragma once

class QIODevice;
class QTextDocument;

namespace richtext {

struct PageSetup;

// Writes a document as PDF: laid out by the document's own layout at the
// width between the page's margins, as the editor lays it out, and cut into
// pages between its lines. Fonts are embedded.
class PdfExport
{
public:
    // Sets the document's text width and margin for the page. A layout that
    // lays out on demand is asked for the text of each page in turn.
    // Returns false when the PDF cannot be written.
    static bool write(QTextDocument &doc, const PageSetup &page, QIODevice &out);
};

} // namespace richtext
