#pragma once

#include "richtext/RtfControlWord.h"

#include <QList>
#include <QString>
#include <QTextOption>

namespace richtext {

// The paragraph formatting of a group, as the file sets it; lengths in
// twips.
struct RtfParaState
{
    QList<QTextOption::Tab> tabs;
    int alignment = 0; // Qt::Alignment, 0 for the default
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;
    bool lineSpacingMultiple = false;
    int tabType = 0;
    int tableDepth = 0;
    int list = 0;
    int listLevel = 0;
    int pnStyle = 0; // a QTextListFormat::Style, 0 for none
    int pnLevel = 0;
    QString pnBefore;
    QString pnAfter;
    int heading = 0;
    bool pageBreakBefore = false;

    // Applies a word of kind Paragraph.
    void apply(const RtfWord &word, bool hasParameter, int parameter);
    bool operator==(const RtfParaState &) const = default;
};

} // namespace richtext
