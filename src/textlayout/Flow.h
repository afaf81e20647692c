#pragma once

#include "textlayout/FrameBox.h"
#include "textlayout/HeightTree.h"

#include <QElapsedTimer>

#include <utility>
#include <vector>

class FloatSpace;
class LayoutEngine;
class QTextBlock;
class QTextFrame;

// The paragraphs and frames of a frame or a table cell, one below the
// other, as the items of a height tree: a paragraph is an item of weight 1,
// a frame an item that weighs as many paragraphs as it holds. Items are
// laid out one at a time, when they are first shown or when the background
// reaches them; until then they carry an estimated height. A paragraph's
// number is found by its weight, a y by the heights; neither is stored.
//
// The flow's own coordinates are those of its frame: the column runs from
// `left` to `right`, the first item starts at `top`.
class Flow
{
public:
    // What an item's state holds beside the generation it was laid out in.
    enum StateFlag : quint32 {
        GenerationMask = 0x0FFFFFFF,
        // The paragraph's text layout holds its lines.
        HasLines = 0x10000000,
        // An empty paragraph just after a table, laid out at the table's
        // bottom right corner.
        AfterTable = 0x20000000,
    };

    explicit Flow(QTextFrame *owner);

    QTextFrame *owner() const { return m_owner; }
    const HeightTree &items() const { return m_items; }
    int blockCount() const { return int(m_items.totalWeight()); }
    // The y below the last item, or below the lowest float.
    qint64 bottom() const { return qMax(top + m_items.totalHeight(), m_floatBottom); }

    // A floating picture or frame placed in the last layout of a flow with
    // floats, in the flow's coordinates.
    struct Float
    {
        QTextFrame *frame = nullptr;
        qint64 x = 0;
        qint64 y = 0;
        qint32 width = 0;
        qint32 height = 0;
        bool placed = false;
    };
    // Whether the flow holds floating frames or pictures; such a flow is
    // laid out whole, from its top, as its paragraphs wrap around them.
    bool hasFloats() const { return m_hasFloats; }
    const std::vector<Float> &floats() const { return m_floats; }
    // The floating frames among the items before `end`, with the number of
    // each one's first paragraph: they may reach down beside later items.
    std::vector<std::pair<FrameBox *, int>> floatingBefore(const LayoutEngine &engine, int flowFirst,
                                                           int end) const;
    // The widest paragraph or frame, from the column's left.
    qint32 contentsWidth() const { return m_items.maxWidth(); }

    // Makes the items of paragraphs `first` to `last` of the document, all
    // of them in this flow, with estimated heights.
    void build(LayoutEngine &engine, int first, int last);
    // Takes an edit that replaced the flow's paragraphs [first, oldLast] by
    // [first, newLast], counted from the flow's first paragraph, which is
    // `flowFirst` in the document.
    void replaceBlocks(LayoutEngine &engine, int flowFirst, int first, int oldLast, int newLast);
    // Gives back the boxes of the frames in the flow.
    void release(LayoutEngine &engine);

    // Lays out the items whose slots meet [from, to].
    void ensure(LayoutEngine &engine, int flowFirst, qint64 from, qint64 to);
    // Lays out items not laid out yet, in document order, until `deadline`
    // is `budget` ms old; true when none is left.
    bool layoutStep(LayoutEngine &engine, int flowFirst, const QElapsedTimer &deadline, qint64 budget);
    bool complete(const LayoutEngine &engine) const;
    // Lays out paragraph `local` and the frames on the way to it, and says
    // where its text layout stands.
    BlockPlace placeBlock(LayoutEngine &engine, int flowFirst, int local);

    // Whether item `index` is laid out in the current generation.
    bool isFresh(const LayoutEngine &engine, int index) const;
    // Lays out item `index`, whose first paragraph is `block`, when it is
    // not laid out yet.
    void layoutItem(LayoutEngine &engine, int index, const QTextBlock &block);
    // The text layout position of the paragraph that is item `index` of
    // the flow, given where its slot starts.
    BlockPlace blockPlace(LayoutEngine &engine, int index, qint64 slotTop) const;
    // Forgets that the items from `index` to `index + count` were laid out.
    void invalidate(int index, int count);

    qint32 left = 0;
    qint32 right = 0;
    qint32 top = 0;

private:
    class Placer;

    std::vector<HeightTree::Item> makeItems(LayoutEngine &engine, int first, int last);
    // Lays out a paragraph; with floats, its slot starts at `slot` for them.
    // Returns how far its lines moved down below floats.
    qint32 layoutBlock(LayoutEngine &engine, int index, const QTextBlock &block, FloatSpace *floats = nullptr,
                       qint64 slot = 0);
    void layoutFrame(LayoutEngine &engine, int index, const QTextBlock &block);
    void placeFrame(FrameBox *box, qint32 left, qint32 right) const;
    // Lays out the whole flow of a flow with floats.
    void layoutWhole(LayoutEngine &engine, int flowFirst);
    void markFresh(LayoutEngine &engine, HeightTree::Item &item);
    // Counts the items laid out in this generation.
    int freshCount(const LayoutEngine &engine) const;

    QTextFrame *m_owner;
    HeightTree m_items;
    // Items laid out in generation m_freshGeneration.
    mutable int m_fresh = 0;
    mutable quint32 m_freshGeneration = 0;
    // Items before this one were laid out when the background last looked.
    int m_scan = 0;
    bool m_hasFloats = false;
    qint64 m_floatBottom = 0;
    std::vector<Float> m_floats;
};
