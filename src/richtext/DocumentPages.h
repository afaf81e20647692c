#pragma once

#include <QList>
#include <QTextBlock>

class QTextDocument;

namespace richtext {

// Cuts a laid-out document into pages between its lines, through the
// public layout interface only (each block's bounding rectangle and its
// lines), so that any document layout will do.
class DocumentPages
{
public:
    struct Page
    {
        qreal top; // in document units
        qreal bottom;
        // The paragraph the page's top cuts between its lines, if any: the
        // layout draws a paragraph whole, so it is drawn line by line.
        QTextBlock split;
    };

    // Pages of at most `pageHeight`. Lines that share a height, such as the
    // lines of a table row's cells, stay on one page; a page breaks inside
    // them only when they are taller than a page. A paragraph that asks for
    // a page break before or after it gets it.
    static QList<Page> of(const QTextDocument &doc, qreal pageHeight);
};

} // namespace richtext
