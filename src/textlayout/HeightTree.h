#pragma once

#include <QtGlobal>

#include <vector>

// The items of one flow (the blocks and frames of a frame, the rows of a
// table) in document order, with their heights. Finding an item by its
// y, by the blocks before it or by its index, changing one, and putting
// items in or taking them out all cost O(log n): the items sit in chunks
// of a few hundred, and the chunks' sums in Fenwick trees. A y is never
// stored, only summed when it is asked for.
//
// Heights are in 64ths of a pixel, as the text engine counts them, so that
// sums are exact.
class HeightTree
{
public:
    struct Item
    {
        // Blocks of the document the item covers: 1 for a block, all those
        // inside it for a frame or a table row.
        qint32 weight = 1;
        // How far the item moves the next one down.
        qint32 height = 0;
        // Where the item's own box starts below the top of its slot, for the
        // gap a block keeps from the one before it.
        qint32 lead = 0;
        // How far the item reaches to the right; the flow is as wide as its
        // widest item.
        qint32 width = 0;
        // Free for the owner: when the item was laid out, and how.
        quint32 state = 0;
        // Free for the owner: the frame or row the item stands for.
        quint32 box = 0;
    };

    // An item with what comes before it.
    struct Place
    {
        int index = 0;
        qint64 weightBefore = 0;
        qint64 heightBefore = 0;
    };

    HeightTree();

    int count() const { return m_count; }
    qint64 totalWeight() const { return m_weight; }
    qint64 totalHeight() const { return m_height; }
    // The widest item, 0 without items.
    qint32 maxWidth() const;

    const Item &item(int index) const;
    // Changes one item in place.
    void setItem(int index, const Item &item);
    // Replaces `removed` items from `index` on with `added`.
    void replace(int index, int removed, const std::vector<Item> &added);

    // The item at `index` (count() for the end).
    Place at(int index) const;
    // The item that covers block `unit` of those the items cover, counted
    // from 0; the end when `unit` is past them all.
    Place findWeight(qint64 unit) const;
    // The item whose slot holds `y`; the first for a y above all, the last
    // for one below all. The end without items.
    Place findHeight(qint64 y) const;

private:
    struct Chunk
    {
        std::vector<Item> items;
        qint64 weight = 0;
        qint64 height = 0;
        qint32 maxWidth = 0;
    };

    struct Location
    {
        int chunk;
        int offset;
    };

    Location locate(int index) const;
    void sumChunk(Chunk &chunk) const;
    void rebuild();
    void balance();
    struct Sums
    {
        qint64 count = 0;
        qint64 weight = 0;
        qint64 height = 0;
    };
    using Member = qint64 Sums::*;

    void addToTree(int chunk, const Sums &delta);
    // The chunk that holds unit `target` of one of the sums, and that sum
    // over the chunks before it.
    int descend(Member member, qint64 target, qint64 *before) const;
    // The sums over the first `chunks` chunks.
    Sums prefix(int chunks) const;

    std::vector<Chunk> m_chunks;
    // A Fenwick tree over the chunks' sums, indexed from 1; empty while
    // there is one chunk.
    std::vector<Sums> m_tree;
    int m_count = 0;
    qint64 m_weight = 0;
    qint64 m_height = 0;
    mutable qint32 m_maxWidth = 0;
    mutable bool m_maxWidthKnown = true;
};
