#pragma once

#include "textlayout/BlockLayouter.h"
#include "textlayout/Flow.h"
#include "textlayout/LayoutContext.h"
#include "textlayout/ShapedBlocks.h"
#include "textlayout/TableBorderCache.h"

#include <QHash>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <vector>

class FloatSpace;
class FrameBox;
class QAbstractTextDocumentLayout;
class QTextBlock;
class QTextDocument;

// The geometry of a whole document: the root frame's flow, the boxes of the
// frames and tables inside it, and how an edit changes them. It lays out
// only what is asked for (a region to draw, a paragraph to place) and what
// the background reaches; the rest carries estimated heights.
class LayoutEngine
{
public:
    explicit LayoutEngine(QAbstractTextDocumentLayout *layout);
    ~LayoutEngine();
    LayoutEngine(const LayoutEngine &) = delete;
    LayoutEngine &operator=(const LayoutEngine &) = delete;

    QTextDocument *document() const;
    const LayoutContext &context() const { return m_context; }
    LayoutContext &context() { return m_context; }
    const BlockLayouter &blockLayouter() const { return m_blocks; }
    // Counts the times everything was thrown away; what was laid out in an
    // earlier generation is laid out again before it is used.
    quint32 generation() const { return m_generation; }

    // The paragraphs [from, from + removed) were replaced by
    // [from, from + added), as the document reports it.
    void documentChanged(int from, int removed, int added);
    // Whether there is anything laid out at all: a document without a page
    // size is not laid out.
    bool active() const { return m_active; }

    Flow &root() { return *m_root; }
    const Flow &root() const { return *m_root; }
    // The root frame's margins, border and padding, in 64ths of a pixel.
    qint32 rootTop() const { return m_rootTop; }
    qint32 rootBottom() const { return m_rootBottom; }
    qint32 rootSides() const { return m_rootSides; }
    QSizeF documentSize() const;

    // Lays out what meets the document's rows from `top` to `bottom`, to
    // be drawn: its paragraphs keep their glyphs for the next paints.
    void ensure(qreal top, qreal bottom);
    const ShapedBlocks &shapedBlocks() const { return m_shaped; }
    // `block`, drawn, keeps its glyphs for the next paints.
    void keepShaped(const QTextBlock &block) { m_shaped.keep(block); }
    // What the tables' cell edges drew, for the next paints.
    TableBorderCache &tableBorders() { return m_borders; }
    // Lays out `block` and places its text layout; the rectangle it takes,
    // in document coordinates.
    QRectF placeBlock(const QTextBlock &block);
    // The rectangle `frame` takes, in document coordinates, laid out.
    QRectF frameRect(QTextFrame *frame);
    // Where `block` stands in a table, the rows that merged cells join to
    // its row, across the table with their borders, in document
    // coordinates, and so for each table around that one: an edit there
    // can move any border among them, and the cells around it.
    QRectF rowsRect(const QTextBlock &block);
    // Lays out in the background until `budget` ms have passed; true once
    // the whole document is laid out.
    bool layoutStep(qint64 budget);
    bool complete() const;

    // The boxes of frames, by the number an item keeps.
    quint32 addBox(std::unique_ptr<FrameBox> box);
    FrameBox *box(quint32 id) const;
    void releaseBox(quint32 id);
    // A box for `frame`, of the kind it needs.
    std::unique_ptr<FrameBox> makeBox(QTextFrame *frame) const;

    // The floats of the flow being laid out whole, which floating pictures
    // met in its lines go to; returns the one before.
    FloatSpace *swapFloats(FloatSpace *floats);
    FloatSpace *floats() const { return m_floats; }
    // The size of a floating picture, as its handler gives it.
    void setInlineSize(QTextFrame *frame, const QSizeF &size) { m_inlineSizes.insert(frame, size); }
    QSizeF inlineSize(QTextFrame *frame) const { return m_inlineSizes.value(frame); }

private:
    void rebuild();
    void updateRoot();
    void keepShown(qint64 top, qint64 bottom);
    // The box of `frame` laid out where it stands, and its place in
    // document coordinates (64ths of a pixel).
    FrameBox *placeFrame(QTextFrame *frame, qint64 &x, qint64 &y);

    LayoutContext m_context;
    BlockLayouter m_blocks;
    std::unique_ptr<Flow> m_root;
    std::vector<std::unique_ptr<FrameBox>> m_boxes;
    std::vector<quint32> m_freeBoxes;
    quint32 m_generation = 1;
    bool m_active = false;
    qint32 m_rootTop = 0;
    qint32 m_rootBottom = 0;
    qint32 m_rootSides = 0;
    qint32 m_rootWidth = 0;
    FloatSpace *m_floats = nullptr;
    QHash<QTextFrame *, QSizeF> m_inlineSizes;
    ShapedBlocks m_shaped;
    TableBorderCache m_borders;
};
