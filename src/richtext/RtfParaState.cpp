/*
 * Applies paragraph control words to a group's paragraph state and records in explicitly which
 * fields the file set itself since \pard. That record lets styles and group code tell values the
 * file set from defaults. apply clamps each value into range. takeExplicit copies only the marked
 * fields from another state. formatsLike compares two states while ignoring the marks and any tab
 * kind still waiting.
 */
#include "richtext/RtfParaState.h"

#include "richtext/RtfUnits.h"

#include <QTextListFormat>

#include <algorithm>

namespace richtext {

namespace {

// Word's own limit for a list's start number.
constexpr int maxStart = 32767;

} // namespace

void RtfParaState::apply(const RtfWord &word, bool hasParameter, int parameter)
{
    using W = RtfControlWord;
    // A word with no parameter, or with any nonzero one, switches its flag on; a parameter of 0
    // switches it off.
    const bool on = !hasParameter || parameter != 0;
    // Indents beyond a few metres are damage, not layout.
    const int length = std::clamp(parameter, -1000000, 1000000);
    switch (word.word) {
    // \pard resets every field, including table depth, list and the explicit marks.
    case W::ParagraphDefault: *this = RtfParaState(); return;
    case W::Alignment:
        alignment = word.value;
        explicitly |= AlignmentField;
        return;
    case W::LeftIndent:
        leftIndent = length;
        explicitly |= LeftIndentField;
        return;
    case W::RightIndent:
        rightIndent = length;
        explicitly |= RightIndentField;
        return;
    case W::FirstIndent:
        firstIndent = length;
        explicitly |= FirstIndentField;
        return;
    case W::SpaceBefore:
        spaceBefore = length;
        explicitly |= SpaceBeforeField;
        return;
    case W::SpaceAfter:
        spaceAfter = length;
        explicitly |= SpaceAfterField;
        return;
    case W::LineSpacing:
        lineSpacing = length;
        explicitly |= LineSpacingField;
        return;
    case W::LineSpacingMultiple:
        lineSpacingMultiple = on;
        explicitly |= LineSpacingField;
        return;
    // The tab kind waits for the next tab position, which uses it and then clears it, so a kind
    // applies to one tab only.
    case W::TabKind: tabType = word.value; return;
    case W::TabPosition: {
        QTextOption::Tab tab;
        // Negative positions become 0 before twips are turned into document units.
        tab.position = std::max(0, length) / twipsPerUnit;
        tab.type = QTextOption::TabType(tabType);
        if (tabType == QTextOption::DelimiterTab)
            tab.delimiter = u'.';
        tabs.append(tab);
        tabType = 0;
        explicitly |= TabsField;
        return;
    }
    case W::OutlineLevel:
        // Outline levels 0..5 become headings 1..6, so level 2 gives heading 3; any other level
        // clears the heading.
        heading = parameter >= 0 && parameter < 6 ? parameter + 1 : 0;
        explicitly |= HeadingField;
        return;
    case W::PageBreakBefore:
        pageBreakBefore = on;
        explicitly |= PageBreakField;
        return;
    // The numbering words break out of the switch instead of returning, so each of them marks
    // ListField below; words not handled here return without marking anything.
    case W::PnBullet:
        pnStyle = QTextListFormat::ListDisc;
        pnLevel = 0;
        break;
    case W::PnBody:
        // Numbering that has no style yet defaults to decimal.
        if (pnStyle == 0)
            pnStyle = QTextListFormat::ListDecimal;
        break;
    case W::PnLevel:
        // Numbering levels 1..9 become 0..8, so a parameter of 3 gives level 2; anything outside
        // is held at the nearest end.
        pnLevel = std::clamp(parameter - 1, 0, 8);
        if (pnStyle == 0)
            pnStyle = QTextListFormat::ListDecimal;
        break;
    case W::PnNumberStyle: pnStyle = word.value; break;
    // Start numbers are held between 0 and maxStart.
    case W::PnStart: pnStart = std::clamp(parameter, 0, maxStart); break;
    default: return;
    }
    explicitly |= ListField;
}

void RtfParaState::takeExplicit(const RtfParaState &from)
{
    const std::uint32_t set = from.explicitly;
    if (set & AlignmentField)
        alignment = from.alignment;
    if (set & LeftIndentField)
        leftIndent = from.leftIndent;
    if (set & RightIndentField)
        rightIndent = from.rightIndent;
    if (set & FirstIndentField)
        firstIndent = from.firstIndent;
    if (set & SpaceBeforeField)
        spaceBefore = from.spaceBefore;
    if (set & SpaceAfterField)
        spaceAfter = from.spaceAfter;
    // The spacing value and whether it is a multiple travel together, because both set
    // LineSpacingField.
    if (set & LineSpacingField) {
        lineSpacing = from.lineSpacing;
        lineSpacingMultiple = from.lineSpacingMultiple;
    }
    if (set & TabsField)
        tabs = from.tabs;
    if (set & HeadingField)
        heading = from.heading;
    if (set & PageBreakField)
        pageBreakBefore = from.pageBreakBefore;
    // All list fields, from list numbers and from old-style numbering alike, travel together under
    // ListField.
    if (set & ListField) {
        list = from.list;
        listLevel = from.listLevel;
        pnStyle = from.pnStyle;
        pnLevel = from.pnLevel;
        pnStart = from.pnStart;
        pnBefore = from.pnBefore;
        pnAfter = from.pnAfter;
    }
    // The marks are merged, so this state now counts as having set everything that from set.
    explicitly |= set;
}

// Two states format alike when they differ only in their explicit marks or in a waiting tab kind.
// For example, an alignment that comes from a style compares equal to the same alignment set
// directly.
bool RtfParaState::formatsLike(const RtfParaState &other) const
{
    RtfParaState a = *this;
    a.explicitly = other.explicitly;
    a.tabType = other.tabType;
    return a == other;
}

} // namespace richtext
