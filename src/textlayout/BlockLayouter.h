#pragma once

#include <QtGlobal>

class FloatSpace;
class LayoutContext;
class QTextBlock;
class QTextBlockFormat;
class QTextLayout;

// What laying out a paragraph gives the flow it stands in, in 64ths of a
// pixel.
struct BlockMetrics
{
    // The gap above the first line, kept from the paragraph before.
    qint32 lead = 0;
    // The gap and the lines: how far the paragraph moves what follows.
    qint32 height = 0;
    // The right end of the widest line and the right margin.
    qint32 width = 0;
    // The widest word and the widest unwrapped line, margins included.
    qint32 minimumWidth = 0;
    qint32 maximumWidth = 0;
    // How far its lines were moved down below floats too wide to fit
    // beside, which the height leaves out.
    qint32 skipped = 0;
};

// Breaks a paragraph into lines and places them, as the document's own
// layout does: the paragraph's margins, indents, alignment, direction, line
// height and tab stops, in a column between two x. Lines are placed
// relative to the paragraph's text layout; where the layout itself stands
// is left to the caller.
//
// A word too long for a line is broken anywhere, in time linear in its
// length: the text engine searches the word's end again for every line it
// breaks inside the word, so for a line that starts inside a word far
// longer than any line, the line is broken at any character from the start.
//
// After an edit inside one long paragraph, the paragraph keeps its lines
// before the edit and after it: it is laid out again from the first line
// the edit can move up to the first line that starts where a line started
// before, and the lines below keep their breaks, moved by the edit.
class BlockLayouter
{
public:
    explicit BlockLayouter(const LayoutContext &context);

    // The document replaced `removed` characters at `from` by `added`, all
    // inside the text of `block`: when it is the long paragraph laid out
    // last, its next layout keeps the lines the edit did not touch.
    void noteEdit(const QTextBlock &block, int from, int removed, int added);
    // Any other change: the next layout lays out every line.
    void forgetEdit();
    // Paragraphs at least this long keep their untouched lines.
    static constexpr int keepsLinesFrom = 2048;

    // The gap above a paragraph of `format` whose flow has the paragraph of
    // `previous` just before it; without one, none.
    qint32 gap(const QTextBlockFormat &format, const QTextBlockFormat *previous) const;
    // Lays out `block`, of `format`, between `left` and `right`. Where the
    // flow has floating frames, its lines wrap around `floats`, the block's
    // slot starting at `top` in the flow.
    BlockMetrics layout(const QTextBlock &block, const QTextBlockFormat &format, qint32 left, qint32 right,
                        const QTextBlockFormat *previous, FloatSpace *floats = nullptr, qint64 top = 0) const;
    // A likely height of `block` laid out `width` wide, without laying it
    // out.
    qint32 estimate(const QTextBlock &block, qint32 width) const;
    // Takes the document's default font for the estimates.
    void updateEstimates();

private:
    struct Edit
    {
        int block = -1;
        int from = 0;
        int removed = 0;
        int added = 0;
    };

    const LayoutContext &m_context;
    // The edit the next layout of its paragraph can start from.
    mutable Edit m_edit;
    // The long paragraph laid out last, and the length of its text then:
    // the lines it holds are ours, for that text.
    mutable const QTextLayout *m_laidOut = nullptr;
    mutable int m_laidOutLength = -1;
    qint32 m_lineHeight = 0;
    qreal m_charWidth = 0;
};
