#include "richtext/RtfFormatMapping.h"

#include "richtext/BlockProperty.h"
#include "richtext/RtfColorTable.h"
#include "richtext/RtfUnits.h"

#include <algorithm>
#include <cmath>

namespace richtext {

QTextCharFormat charFormat(const RtfCharState &chr, RtfCharState::Script script, const QStringList &families,
                           const RtfColorTable &colors, const QString &link)
{
    QTextCharFormat f;
    if (!families.isEmpty())
        f.setFontFamilies(families);
    const bool complex = script == RtfCharState::Script::Complex;
    f.setFontPointSize((complex ? chr.complexSize : chr.size) / 2.0);
    if (complex ? chr.complexBold : chr.bold)
        f.setFontWeight(QFont::Bold);
    if (complex ? chr.complexItalic : chr.italic)
        f.setFontItalic(true);
    if (chr.underline)
        f.setUnderlineStyle(QTextCharFormat::UnderlineStyle(chr.underline));
    if (chr.strike)
        f.setFontStrikeOut(true);
    if (chr.vertical)
        f.setVerticalAlignment(chr.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                : QTextCharFormat::AlignSubScript);
    if (chr.caps)
        f.setFontCapitalization(QFont::AllUppercase);
    else if (chr.smallCaps)
        f.setFontCapitalization(QFont::SmallCaps);
    if (const QColor c = colors.color(chr.foreground); c.isValid())
        f.setForeground(c);
    if (const QColor c = colors.color(chr.background); c.isValid())
        f.setBackground(c);
    if (!link.isEmpty()) {
        f.setAnchor(true);
        f.setAnchorHref(link);
    }
    return f;
}

namespace {

// The label's room in front of a list item's text when the file gives
// none: the usual hanging indent.
constexpr int labelRoom = 360;

} // namespace

QTextBlockFormat blockFormat(const RtfParaState &para, bool listAtFileIndents)
{
    QTextBlockFormat f;
    if (para.alignment)
        f.setAlignment(Qt::Alignment(para.alignment));
    if (para.leftIndent)
        f.setLeftMargin(para.leftIndent / twipsPerUnit);
    if (para.rightIndent)
        f.setRightMargin(para.rightIndent / twipsPerUnit);
    if (listAtFileIndents) {
        // The label goes in the first-line indent; for Qt's layout, which
        // draws it just before the first line, the first line starts after
        // the label's room, and never left of the other lines.
        const int shown = std::max(0, para.firstIndent + labelRoom);
        if (shown)
            f.setTextIndent(shown / twipsPerUnit);
        f.setProperty(FileTextIndent, para.firstIndent / twipsPerUnit);
    } else if (para.firstIndent) {
        // A first line that would start left of the text area starts at its
        // edge; the file's indent is kept to be written back.
        const int shown = std::max(para.firstIndent, -std::max(para.leftIndent, 0));
        f.setTextIndent(shown / twipsPerUnit);
        if (shown != para.firstIndent)
            f.setProperty(FileTextIndent, para.firstIndent / twipsPerUnit);
    }
    if (para.spaceBefore)
        f.setTopMargin(para.spaceBefore / twipsPerUnit);
    if (para.spaceAfter)
        f.setBottomMargin(para.spaceAfter / twipsPerUnit);
    if (para.lineSpacing > 0 && para.lineSpacingMultiple)
        // Whole percents: 240ths of a line cannot hold every percentage exactly.
        f.setLineHeight(std::round(para.lineSpacing * 100.0 / 240.0), QTextBlockFormat::ProportionalHeight);
    else if (para.lineSpacing > 0)
        f.setLineHeight(para.lineSpacing / twipsPerUnit, QTextBlockFormat::MinimumHeight);
    else if (para.lineSpacing < 0)
        f.setLineHeight(-para.lineSpacing / twipsPerUnit, QTextBlockFormat::FixedHeight);
    if (!para.tabs.isEmpty())
        f.setTabPositions(para.tabs);
    if (para.heading)
        f.setHeadingLevel(para.heading);
    if (para.pageBreakBefore)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return f;
}

} // namespace richtext
