#pragma once

#include <QLocale>
#include <QMarginsF>
#include <QSizeF>

class QTextDocument;

namespace richtext {

// The page a document is printed on, in points.
struct PageSetup
{
    QSizeF paper;
    QMarginsF margins;

    // The paper and margins the document's file gives; where it gives none,
    // the locale's paper (Letter where it measures in inches, A4 elsewhere)
    // and the margins RTF takes by default.
    static PageSetup of(const QTextDocument &doc, const QLocale &locale = QLocale());
    // Width and height inside the margins.
    QSizeF textArea() const;
};

} // namespace richtext
