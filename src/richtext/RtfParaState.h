#pragma once

#include "richtext/RtfControlWord.h"

#include <QList>
#include <QString>
#include <QTextOption>

#include <cstdint>

namespace richtext {

// The paragraph formatting of a group, as the file sets it; lengths in
// twips.
struct RtfParaState
{
    // What the file set itself since \pard, as bits of Field.
    enum Field : std::uint32_t {
        AlignmentField = 1,
        LeftIndentField = 1 << 1,
        RightIndentField = 1 << 2,
        FirstIndentField = 1 << 3,
        SpaceBeforeField = 1 << 4,
        SpaceAfterField = 1 << 5,
        LineSpacingField = 1 << 6,
        TabsField = 1 << 7,
        HeadingField = 1 << 8,
        PageBreakField = 1 << 9,
        ListField = 1 << 10,
    };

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
    int pnStart = 1;
    QString pnBefore;
    QString pnAfter;
    int heading = 0;
    bool pageBreakBefore = false;
    std::uint32_t explicitly = 0;

    // Applies a word of kind Paragraph.
    void apply(const RtfWord &word, bool hasParameter, int parameter);
    // The fields that `from` set itself, taken over.
    void takeExplicit(const RtfParaState &from);
    // Whether both give the paragraph the same format, whoever set it.
    bool formatsLike(const RtfParaState &other) const;
    bool operator==(const RtfParaState &) const = default;
};

} // namespace richtext
