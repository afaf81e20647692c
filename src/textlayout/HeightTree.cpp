/*
 * Keeps a sequence of items in chunks and answers lookups by index, by summed weight and by summed
 * height without storing positions. Each chunk caches the sums and widest width of its items, and
 * a Fenwick tree over the chunks, present only when there are two or more, gives the sums before
 * any chunk. Lookups descend the tree to a chunk and then walk that chunk item by item. Most edits
 * adjust the cached sums by a delta; an edit that crosses chunks or leaves one too small or too
 * large runs balance and then rebuild. There is always at least one chunk, possibly empty.
 */
#include "textlayout/HeightTree.h"

#include <algorithm>

namespace {

// Items a chunk holds when it is cut; a search reads up to one chunk item
// by item, a change rebuilds the sums of the chunks only when one is cut or
// joined.
constexpr int chunkSize = 512;
// A chunk larger than maxChunk (1024) is cut into pieces of chunkSize. A chunk smaller than
// minChunk (64) is joined to its neighbour when the two together fit in chunkSize.
constexpr int maxChunk = 2 * chunkSize;
constexpr int minChunk = chunkSize / 8;

} // namespace

HeightTree::HeightTree()
{
    // Gives the empty tree its one empty chunk and leaves m_tree empty, so locate and descend
    // always have a chunk 0 to return.
    rebuild();
}

qint32 HeightTree::maxWidth() const
{
    // The cache is dropped whenever a width may have changed, and rescanned here over the chunk
    // maxima only, not over every item.
    if (!m_maxWidthKnown) {
        m_maxWidth = 0;
        for (const Chunk &chunk : m_chunks)
            m_maxWidth = std::max(m_maxWidth, chunk.maxWidth);
        m_maxWidthKnown = true;
    }
    return m_maxWidth;
}

const HeightTree::Item &HeightTree::item(int index) const
{
    Q_ASSERT(index >= 0 && index < m_count);
    const Location l = locate(index);
    return m_chunks[size_t(l.chunk)].items[size_t(l.offset)];
}

void HeightTree::setItem(int index, const Item &item)
{
    Q_ASSERT(index >= 0 && index < m_count);
    const Location l = locate(index);
    Chunk &chunk = m_chunks[size_t(l.chunk)];
    Item &old = chunk.items[size_t(l.offset)];
    // The delta is taken before the old item is overwritten; its count is 0 because the number of
    // items stays the same.
    const Sums delta{0, qint64(item.weight) - old.weight, qint64(item.height) - old.height};
    const qint32 oldWidth = old.width;
    old = item;
    // A wider or equal item raises the chunk's maximum directly. Only when the item that held the
    // maximum got narrower must the chunk be rescanned, and the rescan already sees the new item.
    if (item.width >= chunk.maxWidth) {
        chunk.maxWidth = item.width;
    } else if (oldWidth == chunk.maxWidth) {
        chunk.maxWidth = 0;
        for (const Item &i : chunk.items)
            chunk.maxWidth = std::max(chunk.maxWidth, i.width);
    }
    if (item.width != oldWidth)
        m_maxWidthKnown = false;
    chunk.weight += delta.weight;
    chunk.height += delta.height;
    // A change of width, lead, state or box alone leaves every sum as it is, so the tree walk is
    // skipped.
    if (delta.weight != 0 || delta.height != 0)
        addToTree(l.chunk, delta);
    m_weight += delta.weight;
    m_height += delta.height;
}

void HeightTree::replace(int index, int removed, const std::vector<Item> &added)
{
    Q_ASSERT(index >= 0 && removed >= 0 && index + removed <= m_count);
    if (removed == 0 && added.empty())
        return;
    m_maxWidthKnown = false;
    const Location start = locate(index);
    Chunk &first = m_chunks[size_t(start.chunk)];
    // The size the first chunk would have if the whole edit fell inside it. For example, 300 items
    // with 2 removed and 5 added give 303.
    const qsizetype kept = qsizetype(first.items.size()) - removed + qsizetype(added.size());
    // The fast path needs the removed run to end inside the first chunk and the result to stay
    // within maxChunk. It must also stay at least minChunk, unless it is the only chunk, which may
    // shrink to empty.
    if (start.offset + removed <= int(first.items.size()) && kept <= maxChunk
        && (kept >= minChunk || m_chunks.size() == 1)) {
        // Within one chunk that keeps a fair size: only its sums change.
        const qint64 weight = first.weight;
        const qint64 height = first.height;
        const auto at = first.items.begin() + start.offset;
        // erase returns the position after the removed run, which is where the added items go.
        first.items.insert(first.items.erase(at, at + removed), added.begin(), added.end());
        sumChunk(first);
        // Taking the delta from the chunk's old and new sums keeps the tree and the totals in step
        // without rebuilding them.
        const Sums delta{qint64(added.size()) - removed, first.weight - weight, first.height - height};
        addToTree(start.chunk, delta);
        m_count += int(delta.count);
        m_weight += delta.weight;
        m_height += delta.height;
        return;
    }
    int chunk = start.chunk;
    int offset = start.offset;
    // The removed run may span several chunks: it takes from the first chunk from offset on, then
    // from whole following chunks until none is left. At the end, chunk is the last chunk touched.
    for (int left = removed; left > 0;) {
        Chunk &c = m_chunks[size_t(chunk)];
        const int take = std::min(left, int(c.items.size()) - offset);
        c.items.erase(c.items.begin() + offset, c.items.begin() + offset + take);
        left -= take;
        if (left > 0) {
            ++chunk;
            offset = 0;
        }
    }
    // All added items go into the start chunk, which may grow far past maxChunk until balance cuts
    // it.
    std::vector<Item> &into = m_chunks[size_t(start.chunk)].items;
    into.insert(into.begin() + start.offset, added.begin(), added.end());
    // Only the touched chunks are summed again; the others still hold valid sums for balance and
    // rebuild to read.
    for (int c = start.chunk; c <= chunk; ++c)
        sumChunk(m_chunks[size_t(c)]);
    // balance must come first: rebuild takes the counts, totals and tree from the chunks as
    // balance leaves them.
    balance();
    rebuild();
}

HeightTree::Place HeightTree::at(int index) const
{
    Q_ASSERT(index >= 0 && index <= m_count);
    // The end has everything before it, and locate could not place it inside a chunk.
    if (index == m_count)
        return {m_count, m_weight, m_height};
    const Location l = locate(index);
    const Sums before = prefix(l.chunk);
    Place place{index, before.weight, before.height};
    const std::vector<Item> &items = m_chunks[size_t(l.chunk)].items;
    // The walk inside the chunk reads at most maxChunk items.
    for (int i = 0; i < l.offset; ++i) {
        place.weightBefore += items[size_t(i)].weight;
        place.heightBefore += items[size_t(i)].height;
    }
    return place;
}

HeightTree::Place HeightTree::findWeight(qint64 unit) const
{
    // Past the last unit, and for no items, the answer is the end.
    if (unit >= m_weight || m_count == 0)
        return {m_count, m_weight, m_height};
    unit = std::max<qint64>(unit, 0);
    qint64 weight = 0;
    const int chunk = descend(&Sums::weight, unit, &weight);
    const Sums before = prefix(chunk);
    // The index starts at the count of the chunks before, and each item passed adds one.
    Place place{int(before.count), weight, before.height};
    for (const Item &item : m_chunks[size_t(chunk)].items) {
        // An item covers units [weightBefore, weightBefore + weight). With weights 1, 3, 1 and
        // unit 2, the walk passes the first item (0 + 1 ≤ 2) and stops at the second (1 + 3 > 2),
        // index 1. Items of weight 0 are passed over.
        if (place.weightBefore + item.weight > unit)
            break;
        place.weightBefore += item.weight;
        place.heightBefore += item.height;
        ++place.index;
    }
    return place;
}

HeightTree::Place HeightTree::findHeight(qint64 y) const
{
    if (m_count == 0)
        return {0, 0, 0};
    // Unlike findWeight, a y at or past the bottom gives the last item rather than the end.
    if (y >= m_height)
        return at(m_count - 1);
    y = std::max<qint64>(y, 0);
    qint64 height = 0;
    const int chunk = descend(&Sums::height, y, &height);
    const Sums before = prefix(chunk);
    Place place{int(before.count), before.weight, height};
    for (const Item &item : m_chunks[size_t(chunk)].items) {
        // Slots are half-open. With heights 10 and 20, y = 10 belongs to the second item, because
        // 0 + 10 > 10 fails.
        if (place.heightBefore + item.height > y)
            break;
        place.weightBefore += item.weight;
        place.heightBefore += item.height;
        ++place.index;
    }
    return place;
}

HeightTree::Location HeightTree::locate(int index) const
{
    // The end maps to the last chunk at its size, so replace can append there.
    if (index >= m_count) {
        const int last = int(m_chunks.size()) - 1;
        return {last, int(m_chunks[size_t(last)].items.size())};
    }
    qint64 before = 0;
    // The count before the chunk is at most index, so the offset falls inside that chunk.
    const int chunk = descend(&Sums::count, index, &before);
    return {chunk, int(index - before)};
}

void HeightTree::sumChunk(Chunk &chunk) const
{
    chunk.weight = 0;
    chunk.height = 0;
    chunk.maxWidth = 0;
    for (const Item &item : chunk.items) {
        chunk.weight += item.weight;
        chunk.height += item.height;
        chunk.maxWidth = std::max(chunk.maxWidth, item.width);
    }
}

// Rebuilds the chunk list: it drops empty chunks, joins a small chunk to the one before it when
// both fit in chunkSize, and cuts chunks over maxChunk. Sums of joined and cut chunks are computed
// again, and moved chunks keep theirs.
void HeightTree::balance()
{
    std::vector<Chunk> chunks;
    chunks.reserve(m_chunks.size() + 1);
    for (Chunk &chunk : m_chunks) {
        if (chunk.items.empty())
            continue;
        if (!chunks.empty() && chunks.back().items.size() + chunk.items.size() <= size_t(chunkSize)
            && (chunks.back().items.size() < size_t(minChunk) || chunk.items.size() < size_t(minChunk))) {
            Chunk &into = chunks.back();
            into.items.insert(into.items.end(), chunk.items.begin(), chunk.items.end());
            sumChunk(into);
            continue;
        }
        if (chunk.items.size() <= size_t(maxChunk)) {
            chunks.push_back(std::move(chunk));
            continue;
        }
        // A 3100-item chunk becomes six pieces of 512 and one of 28. The 28-item piece may be
        // joined to the chunk after it on the next pass of the loop.
        for (size_t from = 0; from < chunk.items.size(); from += chunkSize) {
            Chunk piece;
            const size_t to = std::min(chunk.items.size(), from + chunkSize);
            piece.items.assign(chunk.items.begin() + qsizetype(from), chunk.items.begin() + qsizetype(to));
            sumChunk(piece);
            chunks.push_back(std::move(piece));
        }
    }
    // Keeps the rule that there is always one chunk, even after every item is removed.
    if (chunks.empty())
        chunks.emplace_back();
    m_chunks = std::move(chunks);
}

void HeightTree::rebuild()
{
    // Counts and totals are summed from the chunks. A single chunk gets no tree, and prefix and
    // descend treat an empty tree as nothing before chunk 0.
    if (m_chunks.empty())
        m_chunks.emplace_back();
    const size_t n = m_chunks.size();
    m_count = 0;
    m_weight = 0;
    m_height = 0;
    for (const Chunk &chunk : m_chunks) {
        m_count += int(chunk.items.size());
        m_weight += chunk.weight;
        m_height += chunk.height;
    }
    m_tree.clear();
    if (n < 2)
        return;
    m_tree.assign(n + 1, Sums());
    // Builds the tree in one pass: each node takes its chunk, then adds itself to its parent i +
    // lowbit(i), where ~i + 1 isolates the lowest set bit. With 3 chunks, node 1 holds c0 and is
    // added into node 2 (c0 + c1); node 3 holds c2; node 4 does not exist.
    for (size_t i = 1; i <= n; ++i) {
        const Chunk &chunk = m_chunks[i - 1];
        Sums &node = m_tree[i];
        node.count += qint64(chunk.items.size());
        node.weight += chunk.weight;
        node.height += chunk.height;
        const size_t parent = i + (i & (~i + 1));
        if (parent <= n) {
            m_tree[parent].count += node.count;
            m_tree[parent].weight += node.weight;
            m_tree[parent].height += node.height;
        }
    }
}

void HeightTree::addToTree(int chunk, const Sums &delta)
{
    // With no tree, n is 0 and the loop does nothing; a single chunk needs only its own sums.
    const size_t n = m_tree.empty() ? 0 : m_chunks.size();
    for (size_t i = size_t(chunk) + 1; i <= n; i += i & (~i + 1)) {
        m_tree[i].count += delta.count;
        m_tree[i].weight += delta.weight;
        m_tree[i].height += delta.height;
    }
}

// Binary lifting over the Fenwick tree finds the largest pos whose prefix sum is at most target,
// so chunk pos holds the unit. Because the test is ≤, chunks whose sum is 0 are passed.
int HeightTree::descend(Member member, qint64 target, qint64 *before) const
{
    *before = 0;
    if (m_tree.empty())
        return 0;
    const size_t n = m_chunks.size();
    size_t pos = 0;
    qint64 sum = 0;
    size_t step = 1;
    // step starts at the largest power of two not above n, the widest node a descent from 0 can
    // take.
    while (step * 2 <= n)
        step *= 2;
    for (; step > 0; step /= 2) {
        const size_t next = pos + step;
        if (next <= n && sum + m_tree[next].*member <= target) {
            pos = next;
            sum += m_tree[next].*member;
        }
    }
    *before = sum;
    // When target is at or past the total, pos becomes n, which is clamped to the last chunk.
    return int(std::min(pos, n - 1));
}

HeightTree::Sums HeightTree::prefix(int chunks) const
{
    Sums sums;
    if (m_tree.empty())
        return sums;
    // This is the standard Fenwick query: each step drops the lowest set bit of i and adds the
    // node that covers that range.
    for (size_t i = size_t(chunks); i > 0; i -= i & (~i + 1)) {
        sums.count += m_tree[i].count;
        sums.weight += m_tree[i].weight;
        sums.height += m_tree[i].height;
    }
    return sums;
}
