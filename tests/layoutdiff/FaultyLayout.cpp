/*
 * Wraps QTextDocumentLayout and, according to the chosen Fault, changes one of its answers by a
 * pixel or a position, or silences its change notifications. Every other call goes to the base
 * class unchanged. The after-edit faults depend on m_edited, which documentChanged sets at the
 * first change that is not a whole-document report at an unchanged length.
 */
#include "FaultyLayout.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

FaultyLayout::FaultyLayout(QTextDocument *doc, Fault fault)
    : QTextDocumentLayout(doc)
    , m_fault(fault)
    , m_length(doc->characterCount())
{
}

bool FaultyLayout::shifted() const
{
    return m_fault == Fault::DrawingShifted || (m_fault == Fault::DrawingShiftedAfterEdit && m_edited);
}

void FaultyLayout::draw(QPainter *painter, const PaintContext &context)
{
    if (!shifted()) {
        QTextDocumentLayout::draw(painter, context);
        return;
    }
    painter->save();
    // One pixel to the right, so the rendered images differ while the geometry queries still
    // agree.
    painter->translate(1, 0);
    QTextDocumentLayout::draw(painter, context);
    painter->restore();
}

int FaultyLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    const int hit = QTextDocumentLayout::hitTest(point, accuracy);
    // The guard keeps the result from going below 0, and leaves 0 and -1 (no hit) as they are.
    return m_fault == Fault::HitOffByOne && hit > 0 ? hit - 1 : hit;
}

QRectF FaultyLayout::blockBoundingRect(const QTextBlock &block) const
{
    const QRectF rect = QTextDocumentLayout::blockBoundingRect(block);
    // Only odd-numbered blocks move, one pixel down.
    return m_fault == Fault::BlockRectShifted && block.blockNumber() % 2 ? rect.translated(0, 1) : rect;
}

QSizeF FaultyLayout::documentSize() const
{
    const QSizeF size = QTextDocumentLayout::documentSize();
    return m_fault == Fault::SizeTaller ? size + QSizeF(0, 1) : size;
}

void FaultyLayout::documentChanged(int from, int oldLength, int length)
{
    // Installing the layout and setting the page size report the whole
    // document as changed; an edit changes its length or a part of it.
    const int total = document()->characterCount();
    // Setting the page size reports from 0 over the whole length with the count unchanged, so it
    // is not an edit; typing one character changes the total and is.
    if (total != m_length || from > 0 || length < total)
        m_edited = true;
    m_length = total;
    // A blocker given nullptr blocks nothing. Once an edit has been seen, the signals that the
    // base relayout emits, such as update and the size change, are swallowed.
    const QSignalBlocker silence(m_fault == Fault::SilentAfterEdit && m_edited ? this : nullptr);
    QTextDocumentLayout::documentChanged(from, oldLength, length);
    // This runs after the base relayout, so the shifted positions replace the fresh ones each
    // time.
    if (m_fault == Fault::RightToLeftLinesShifted)
        shiftRightToLeftLines();
}

void FaultyLayout::shiftRightToLeftLines()
{
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.textDirection() != Qt::RightToLeft)
            continue;
        QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            QTextLine line = layout->lineAt(i);
            line.setPosition(line.position() + QPointF(24, 0));
        }
    }
}
