#include "richtext/RtfParaState.h"

#include "richtext/RtfUnits.h"

#include <QTextListFormat>

#include <algorithm>

namespace richtext {

void RtfParaState::apply(const RtfWord &word, bool hasParameter, int parameter)
{
    using W = RtfControlWord;
    const bool on = !hasParameter || parameter != 0;
    // Indents beyond a few metres are damage, not layout.
    const int length = std::clamp(parameter, -1000000, 1000000);
    switch (word.word) {
    case W::ParagraphDefault: *this = RtfParaState(); break;
    case W::Alignment: alignment = word.value; break;
    case W::LeftIndent: leftIndent = length; break;
    case W::RightIndent: rightIndent = length; break;
    case W::FirstIndent: firstIndent = length; break;
    case W::SpaceBefore: spaceBefore = length; break;
    case W::SpaceAfter: spaceAfter = length; break;
    case W::LineSpacing: lineSpacing = length; break;
    case W::LineSpacingMultiple: lineSpacingMultiple = on; break;
    case W::TabKind: tabType = word.value; break;
    case W::TabPosition: {
        QTextOption::Tab tab;
        tab.position = std::max(0, length) / twipsPerUnit;
        tab.type = QTextOption::TabType(tabType);
        if (tabType == QTextOption::DelimiterTab)
            tab.delimiter = u'.';
        tabs.append(tab);
        tabType = 0;
        break;
    }
    case W::OutlineLevel: heading = parameter >= 0 && parameter < 6 ? parameter + 1 : 0; break;
    case W::PageBreakBefore: pageBreakBefore = on; break;
    case W::PnBullet:
        pnStyle = QTextListFormat::ListDisc;
        pnLevel = 0;
        break;
    case W::PnBody:
        if (pnStyle == 0)
            pnStyle = QTextListFormat::ListDecimal;
        break;
    case W::PnLevel:
        pnLevel = std::clamp(parameter - 1, 0, 8);
        if (pnStyle == 0)
            pnStyle = QTextListFormat::ListDecimal;
        break;
    case W::PnNumberStyle: pnStyle = word.value; break;
    default: break;
    }
}

} // namespace richtext
