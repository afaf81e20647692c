/*
 * Works out a list item's number and label text, and paints that label beside the paragraph's
 * first line. itemNumber finds the item by a binary search on block positions, and text turns that
 * number into a string. draw picks a text label or a bullet shape from the list style. It places
 * the label a space before the first line's text, and swaps the bullet for a check box when the
 * paragraph has a marker. Painter state is saved before drawing and restored after it.
 */
#include "textlayout/ListLabels.h"

#include "richtext/ListLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

int ListLabels::itemNumber(const QTextList *list, const QTextBlock &block)
{
    // The list keeps its items in document order.
    const int position = block.position();
    // The search relies on items being sorted by position. For items at positions 0, 10 and 20 and
    // a block at 20, middle 1 (position 10) moves low to 2, and middle 2 matches, giving 3.
    int low = 0;
    int high = list->count() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const QTextBlock item = list->item(middle);
        if (item == block)
            return middle + 1;
        if (item.position() < position)
            low = middle + 1;
        else
            high = middle - 1;
    }
    // The block is not an item of this list.
    return 0;
}

QString ListLabels::text(const QTextList *list, const QTextBlock &block)
{
    const int number = itemNumber(list, block);
    // A paragraph that is not an item gets no label.
    if (number == 0)
        return {};
    const QTextListFormat format = list->format();
    if (block.blockFormat().layoutDirection() != Qt::RightToLeft)
        return richtext::listLabel(format, number);
    // For right-to-left paragraphs the parts are put together here in reverse order, suffix first.
    // A missing suffix defaults to a full stop, while a missing prefix stays empty.
    const QString prefix =
        format.hasProperty(QTextFormat::ListNumberPrefix) ? format.numberPrefix() : QString();
    const QString suffix =
        format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral(".");
    return suffix + richtext::listItemNumber(format, number) + prefix;
}

void ListLabels::draw(QPainter *painter, const QPointF &offset, const QTextBlock &block,
                      const QTextCharFormat *selection, const QPalette &palette, QPaintDevice *device)
{
    const QTextBlockFormat blockFormat = block.blockFormat();
    // The paragraph's own character format, not its first character's.
    const QTextCharFormat charFormat = block.charFormat();
    QFont font(charFormat.font());
    // Resolving the font against the device makes the metrics match that device's resolution.
    if (device)
        font = QFont(font, device);
    const QFontMetrics metrics(font);
    // The list is found through the object that owns the block format. A paragraph that is not in
    // a list draws nothing.
    const auto *list = qobject_cast<const QTextList *>(block.document()->objectForFormat(blockFormat));
    if (!list)
        return;
    int style = list->format().style();
    if (blockFormat.hasProperty(QTextFormat::ListStyle))
        style = blockFormat.intProperty(QTextFormat::ListStyle);

    const QTextLayout *layout = block.layout();
    // Without a first line there is nothing to align the label to.
    if (layout->lineCount() == 0)
        return;
    const QTextLine firstLine = layout->lineAt(0);
    QPointF position = (offset + layout->position()).toPoint();
    const Qt::LayoutDirection direction = block.textDirection();
    {
        const QRectF textRect = firstLine.naturalTextRect();
        position += textRect.topLeft().toPoint();
        // In right-to-left text the anchor moves to the right end of the first line's text.
        if (direction == Qt::RightToLeft)
            position.rx() += textRect.width();
    }

    QString label;
    QSizeF size;
    switch (style) {
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        label = text(list, block);
        size = QSizeF(metrics.horizontalAdvance(label), metrics.height());
        break;
    case QTextListFormat::ListSquare:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListDisc: {
        // A third of the line in whole pixels.
        const int bullet = metrics.lineSpacing() / 3;
        size = QSizeF(bullet, bullet);
        break;
    }
    // Styles other than numbers and bullets draw nothing.
    default: return;
    }

    QRectF r(position, size);
    // Left to right, the label moves left by a space plus its own width. Right to left, it moves
    // right by one space past the line's end.
    qreal x = metrics.horizontalAdvance(QLatin1Char(' '));
    if (direction == Qt::LeftToRight)
        x = -x - size.width();
    // Half the height in whole pixels, as the document's own layout takes it.
    const int halfHeight = metrics.height() / 2;
    // This centres the label on half the font height. For a height of 17 and a 6-pixel bullet,
    // halfHeight is 8 and the shift is 8 - 3 = 5.
    r.translate(x, halfHeight - (size.height() / 2));

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (selection) {
        painter->setPen(QPen(selection->foreground(), 0));
        painter->fillRect(r, selection->background());
    } else {
        QBrush foreground = charFormat.foreground();
        // With no foreground set on the paragraph, the palette's text colour is used.
        if (foreground == Qt::NoBrush)
            foreground = palette.text();
        painter->setPen(QPen(foreground, 0));
    }
    // Bullet shapes take the palette's text brush, not the pen colour chosen above.
    const QBrush &brush = palette.brush(QPalette::Text);

    const bool marker = blockFormat.marker() != QTextBlockFormat::MarkerType::NoMarker;
    if (marker) {
        // A check box in place of the bullet.
        const int adjust = metrics.lineSpacing() / 6;
        r.adjust(-adjust, 0, -adjust, 0);
        // A selected box is filled whole, under its check mark.
        if (selection)
            painter->fillRect(r.adjusted(-adjust, -adjust, adjust, adjust), selection->background());
        if (blockFormat.marker() == QTextBlockFormat::MarkerType::Checked) {
            // The cross is drawn with a 2-pixel pen, and the pen then goes back to a cosmetic one
            // for the box outline.
            painter->setPen(QPen(painter->pen().color(), 2));
            painter->drawLine(r.topLeft(), r.bottomRight());
            painter->drawLine(r.topRight(), r.bottomLeft());
            painter->setPen(QPen(painter->pen().color(), 0));
        }
        painter->drawRect(r.adjusted(-adjust, -adjust, adjust, adjust));
    }

    switch (style) {
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman: {
        // A numbered label is laid out as a single line. Its top is the first line's top, not the
        // centred rectangle's top.
        QTextLayout labelLayout(label, font, device);
        labelLayout.setCacheEnabled(true);
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setTextDirection(direction);
        labelLayout.setTextOption(option);
        labelLayout.beginLayout();
        QTextLine line = labelLayout.createLine();
        if (line.isValid())
            line.setLeadingIncluded(true);
        labelLayout.endLayout();
        labelLayout.draw(painter, QPointF(r.left(), position.y()));
        break;
    }
    case QTextListFormat::ListSquare:
        if (!marker)
            painter->fillRect(r, brush);
        break;
    case QTextListFormat::ListCircle:
        if (!marker) {
            painter->setPen(QPen(brush, 0));
            // The half-pixel shift keeps the cosmetic outline on pixel centres.
            painter->drawEllipse(r.translated(0.5, 0.5));
        }
        break;
    case QTextListFormat::ListDisc:
        if (!marker) {
            painter->setBrush(brush);
            painter->setPen(Qt::NoPen);
            painter->drawEllipse(r);
        }
        break;
    default: break;
    }
    painter->restore();
}
