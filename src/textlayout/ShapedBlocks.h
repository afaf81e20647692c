#pragma once

#include <QtGlobal>

class QTextBlock;

// The paragraphs drawn last keep their shaped glyphs between paints. Qt's
// text layout throws a paragraph's glyphs away after each draw unless told
// to keep them, and shaping a screen of text again, or finding the caret's
// x in a long paragraph, is most of what a key costs. Only the paragraphs
// drawn most recently keep them, up to a number of characters, so that
// scrolling through a long document does not keep the glyphs of all of it.
//
// A paragraph that keeps its glyphs carries an entry as its block's user
// data, which the document deletes with the block.
class ShapedBlocks
{
public:
    ShapedBlocks() = default;
    ~ShapedBlocks();
    ShapedBlocks(const ShapedBlocks &) = delete;
    ShapedBlocks &operator=(const ShapedBlocks &) = delete;

    // `block` keeps its glyphs from its next shaping on, as the one drawn
    // last; those drawn longest ago give theirs up past the budget.
    void keep(const QTextBlock &block);

    // The paragraphs keeping their glyphs, and their characters.
    int count() const { return m_count; }
    qint64 characters() const { return m_characters; }

    // Characters whose glyphs are kept at most, beside those of the
    // paragraph drawn last, and paragraphs: each keeps some memory of its
    // own however short it is.
    static constexpr qint64 budget = qint64(1) << 20;
    static constexpr int maximumCount = 1024;

private:
    class Entry;

    void link(Entry *entry);
    void unlink(Entry *entry);
    void release(Entry *entry);

    // Most recently drawn first.
    Entry *m_first = nullptr;
    Entry *m_last = nullptr;
    int m_count = 0;
    qint64 m_characters = 0;
};
