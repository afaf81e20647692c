#pragma once

#include <QtGui/private/qtextdocumentlayout_p.h>

// Qt's layout with one fault of a kind the comparison must find, for the
// harness's own tests.
class FaultyLayout : public QTextDocumentLayout
{
public:
    enum class Fault {
        DrawingShifted,
        HitOffByOne,
        BlockRectShifted,
        SizeTaller,
        // Drawn a pixel to the right once the document was changed after
        // this layout was installed.
        DrawingShiftedAfterEdit,
        // Silent about edits: no repaint asked for, no new size told.
        SilentAfterEdit,
        // The lines of right-to-left paragraphs placed further right, so
        // that Up and Down into them land on other characters.
        RightToLeftLinesShifted,
    };

    FaultyLayout(QTextDocument *doc, Fault fault);

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;
    QSizeF documentSize() const override;

protected:
    void documentChanged(int from, int oldLength, int length) override;

private:
    bool shifted() const;
    void shiftRightToLeftLines();

    Fault m_fault;
    bool m_edited = false;
    int m_length;
};
