#pragma once

#include <QAbstractTextDocumentLayout>

#include <climits>
#include <memory>

class LayoutEngine;

// The layout of a document shown in the editing area, in place of Qt's
// own: the same page as Qt's layout draws it, but an edit lays out only the
// paragraphs it touched, and what is not shown yet is laid out in the
// background (layoutStep) with estimated heights until then. A paragraph's
// y is summed from the heights above it when asked for, so that an edit,
// a scroll and a hit cost the same in a document of any length.
class DocumentLayout : public QAbstractTextDocumentLayout
{
    Q_OBJECT
    // Set by the text control: the caret's width in pixels.
    Q_PROPERTY(int cursorWidth READ cursorWidth WRITE setCursorWidth)

public:
    explicit DocumentLayout(QTextDocument *doc);
    ~DocumentLayout() override;

    // Whether this layout lays out `doc` as Qt's would: a document of
    // paragraphs, lists, pictures, tables without frames inside, and frames
    // in the flow holding such content; not floats. With a range, only the
    // frames that meet the characters [from, to] are looked at.
    static bool suits(const QTextDocument *doc, int from = 0, int to = INT_MAX);

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    // The size as laid out so far, with estimates for the rest.
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

    int cursorWidth() const { return m_cursorWidth; }
    void setCursorWidth(int width) { m_cursorWidth = width; }

    // Lays out what is not laid out yet for up to `budget` ms; true once
    // everything is.
    bool layoutStep(int budget);
    bool isComplete() const;
    // Lays out everything now.
    void layoutAll();

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
    void resizeInlineObject(QTextInlineObject item, int posInDocument, const QTextFormat &format) override;
    void positionInlineObject(QTextInlineObject item, int posInDocument, const QTextFormat &format) override;
    void drawInlineObject(QPainter *painter, const QRectF &rect, QTextInlineObject object, int posInDocument,
                          const QTextFormat &format) override;

private:
    void reportSize();

    std::unique_ptr<LayoutEngine> m_engine;
    int m_cursorWidth = 1;
    QSizeF m_reportedSize;
    int m_reportedPages = -1;
};
