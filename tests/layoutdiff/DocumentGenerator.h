#pragma once

#include <QtGlobal>

class QTextDocument;

// Writes documents with every kind of block a layout meets: paragraphs with
// all their formats, nested lists, tables with merged cells and nested
// tables, frames, pictures, right-to-left text and words too long for a
// line. The same seed gives the same content.
class DocumentGenerator
{
public:
    // `items`: how many top-level pieces (a paragraph, a list, a table, ...).
    DocumentGenerator(quint32 seed, int items);

    void fill(QTextDocument &doc) const;

private:
    quint32 m_seed;
    int m_items;
};
