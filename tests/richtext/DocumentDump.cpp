/*
 * Turns a QTextDocument into text that tests can compare. text() gives only the paragraphs' text,
 * joined by '|'. full() writes one line per block: its table-cell location, then its paragraph and
 * list format in braces, then one indented line per fragment with the quoted text and its
 * character format. Properties left at their defaults are omitted. Measures are rounded to one
 * decimal, so small floating-point differences do not make two dumps differ.
 */
#include "DocumentDump.h"

#include "richtext/BlockProperty.h"
#include "richtext/ListLabel.h"
#include "richtext/ListProperty.h"

#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace {

// The frames are walked from the block's innermost frame outward, and each enclosing table is
// prepended, so nested cells read from the outermost table inward. For example, "[0,1 of 2x3][1,0
// of 1x2]" is a cell inside cell 0,1 of a 2 × 3 table.
QString cellOf(const QTextBlock &block)
{
    QString where;
    QTextCursor cursor(block);
    for (QTextFrame *frame = cursor.currentFrame(); frame; frame = frame->parentFrame()) {
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            const QTextTableCell cell = table->cellAt(block.position());
            // The span is written only when the cell covers more than one row or column, e.g. "
            // span 2x1".
            const QString span =
                cell.rowSpan() > 1 || cell.columnSpan() > 1
                    ? QStringLiteral(" span %1x%2").arg(cell.rowSpan()).arg(cell.columnSpan())
                    : QString();
            where.prepend(QStringLiteral("[%1,%2 of %3x%4%5]")
                              .arg(cell.row())
                              .arg(cell.column())
                              .arg(table->rows())
                              .arg(table->columns())
                              .arg(span));
        }
    }
    return where;
}

QString number(double value)
{
    // The value is rounded to one decimal, and QString::number drops trailing zeros: 12.345
    // becomes 123.45, then 123, then "12.3", and 12.0 becomes "12".
    return QString::number(qRound(value * 10) / 10.0);
}

QString blockFormat(const QTextBlock &block)
{
    const QTextBlockFormat f = block.blockFormat();
    QStringList p;
    // Only the horizontal bits are kept. Left alignment prints nothing, and right is checked
    // before centre and justify.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignRight)
        p << "right";
    else if (a & Qt::AlignHCenter)
        p << "centre";
    else if (a & Qt::AlignJustify)
        p << "justify";
    // Lists by where their text shows: a list's own indent, 40 units a
    // level in Qt's layout, counts in the left margin, and a list at the
    // file's indents shows its file's first-line indent as the label's place.
    const QTextList *list = block.textList();
    const bool atFileIndents = list && list->format().boolProperty(richtext::ListAtFileIndents);
    // For example, a block with left margin 10 in a list of indent 2 gives 10 + 2 × 40 = 90, which
    // is printed as "li90".
    const double left = f.leftMargin() + (list && !atFileIndents ? list->format().indent() * 40 : 0);
    if (left)
        p << "li" + number(left);
    if (f.rightMargin())
        p << "ri" + number(f.rightMargin());
    if (f.textIndent())
        p << "fi" + number(f.textIndent());
    // For a list at the file's indents, this value is already what the label's place shows, so it
    // is not printed again.
    if (f.hasProperty(richtext::FileTextIndent) && !atFileIndents)
        p << "file-fi" + number(f.doubleProperty(richtext::FileTextIndent));
    if (f.topMargin())
        p << "sb" + number(f.topMargin());
    if (f.bottomMargin())
        p << "sa" + number(f.bottomMargin());
    // The line-height type is printed as its enum number, followed by the height.
    if (f.lineHeightType() != QTextBlockFormat::SingleHeight)
        p << QStringLiteral("line%1:%2").arg(f.lineHeightType()).arg(number(f.lineHeight()));
    for (const QTextOption::Tab &tab : f.tabPositions())
        p << QStringLiteral("tab%1:%2").arg(tab.type).arg(number(tab.position));
    if (f.headingLevel())
        p << QStringLiteral("h%1").arg(f.headingLevel());
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        p << "pagebreak";
    if (list) {
        const QTextListFormat format = list->format();
        // Qt's list styles are negative numbers, so they are negated, e.g. decimal, -4, prints as
        // 4. The level printed is one more than richtext::listLevel. itemNumber counts from zero,
        // so the third item of a decimal list prints as "list4/1#2" when listLevel returns 0.
        p << QStringLiteral("list%1/%2#%3")
                 .arg(-format.style())
                 .arg(richtext::listLevel(format) + 1)
                 .arg(list->itemNumber(block));
        if (format.hasProperty(richtext::ListStart))
            p << QStringLiteral("start%1").arg(format.intProperty(richtext::ListStart));
        if (format.hasProperty(richtext::ListNumberStyle))
            p << QStringLiteral("counted%1").arg(format.intProperty(richtext::ListNumberStyle));
        // The prefix is bracketed as <...> and the suffix as >...<, so an empty one still shows,
        // and the two can be told apart.
        if (format.hasProperty(QTextFormat::ListNumberPrefix))
            p << u'<' + format.numberPrefix() + u'>';
        if (format.hasProperty(QTextFormat::ListNumberSuffix))
            p << u'>' + format.numberSuffix() + u'<';
    }
    return p.join(u' ');
}

QString charFormat(const QTextDocument &doc, const QTextCharFormat &f)
{
    QStringList p;
    const QStringList families = f.fontFamilies().toStringList();
    // A fragment without its own family or size shows the document's default font, so the same
    // look dumps the same whichever way it was set.
    p << (families.isEmpty() ? doc.defaultFont().family() : families.first());
    p << number(f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF());
    // Any weight from DemiBold up counts as bold.
    if (f.fontWeight() >= QFont::DemiBold)
        p << "b";
    if (f.fontItalic())
        p << "i";
    if (f.underlineStyle() != QTextCharFormat::NoUnderline)
        p << QStringLiteral("u%1").arg(f.underlineStyle());
    if (f.fontStrikeOut())
        p << "s";
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        p << "super";
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        p << "sub";
    if (f.fontCapitalization() != QFont::MixedCase)
        p << QStringLiteral("caps%1").arg(f.fontCapitalization());
    // Colours are printed only when the brush is set, so an explicit black differs from no colour.
    if (f.foreground().style() != Qt::NoBrush)
        p << "fg" + f.foreground().color().name();
    if (f.background().style() != Qt::NoBrush)
        p << "bg" + f.background().color().name();
    if (f.isAnchor())
        p << "link:" + f.anchorHref();
    if (f.isImageFormat()) {
        const QTextImageFormat image = f.toImageFormat();
        // The intrinsic size is that of the image the document holds under this name. A name with
        // no resource gives a null image, printed as 0x0. The shown size is the size the format
        // asks for.
        const QImage picture =
            qvariant_cast<QImage>(doc.resource(QTextDocument::ImageResource, QUrl(image.name())));
        p << QStringLiteral("image %1x%2 shown %3x%4")
                 .arg(picture.width())
                 .arg(picture.height())
                 .arg(number(image.width()))
                 .arg(number(image.height()));
    }
    return p.join(u' ');
}

} // namespace

QString DocumentDump::text(const QTextDocument &doc)
{
    QStringList blocks;
    // A document always has at least one block, so an empty document gives "".
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        blocks << block.text();
    return blocks.join(u'|');
}

QString DocumentDump::full(const QTextDocument &doc)
{
    QString out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        out += cellOf(block) + u'{' + blockFormat(block) + QStringLiteral("}\n");
        // Each fragment is a run of text with one character format.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            out += QStringLiteral("  \"") + fragment.text() + QStringLiteral("\" ")
                   + charFormat(doc, fragment.charFormat()) + u'\n';
        }
    }
    return out;
}
