#pragma once

#include <QAbstractTextDocumentLayout>
#include <QRectF>

class Flow;
class FrameBox;
class LayoutEngine;
class PlainFrameBox;
class QPainter;
class QTextBlock;
class QTextLayout;
class TableBox;

// Draws what the engine laid out, as the document's own layout draws it:
// paragraph backgrounds, list labels, the text with the selections, the
// caret, horizontal rules, frame and table borders and backgrounds and the
// cells' content. It draws only the items whose slots meet the clip, and
// places each paragraph's text layout where its flow has it before drawing.
class LayoutPainter
{
public:
    LayoutPainter(LayoutEngine &engine, QPainter *painter, int cursorWidth);

    void paint(const QAbstractTextDocumentLayout::PaintContext &context);

private:
    using Context = QAbstractTextDocumentLayout::PaintContext;

    void drawFlow(const Flow &flow, int flowFirst, const QPointF &offset, const Context &context, bool inRoot,
                  QTextBlock *cursorBlock);
    void drawBlock(const QPointF &offset, const Context &context, const QTextBlock &block, bool inRoot,
                   bool hiddenBeforeTable);
    // The caret at `position` in `layout`, drawn at `offset`.
    void drawCaret(QTextLayout *layout, const QPointF &offset, int position);
    void drawFrame(FrameBox *box, int boxFirst, const QPointF &offset, const Context &context);
    void drawTable(TableBox *table, int boxFirst, const QPointF &offset, const Context &context);
    void drawPlainFrame(PlainFrameBox *box, int boxFirst, const QPointF &offset, const Context &context);
    void drawDecoration(FrameBox *box, qint32 topMargin, qint32 bottomMargin, qint32 leftMargin,
                        qint32 rightMargin, qint32 border, const QRectF &rect, const QRectF &clip);
    void drawBorder(const QRectF &rect, qreal border, const QBrush &brush, int style);

    LayoutEngine &m_engine;
    QPainter *m_painter;
    int m_cursorWidth;
    // The root frame's area, where text may be drawn.
    QRectF m_textArea;
};
