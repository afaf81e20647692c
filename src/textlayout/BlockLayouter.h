#pragma once

#include <QtGlobal>

class FloatSpace;
class LayoutContext;
class QTextBlock;
class QTextBlockFormat;
class QTextLayout;
class QTextLine;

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
    // The lines a long paragraph had before an edit, as its next layout
    // takes them.
    struct Kept;
    // What the lines laid out so far take, from the top of the paragraph's
    // text layout: where the next line goes, where the last one ends, and
    // the right end of the widest with the right margin.
    struct Extent
    {
        qint32 y = 0;
        qint32 bottom = 0;
        qint32 width = 0;
    };

    // Adds `line`, of a paragraph of `format`, below those laid out.
    void addLine(Extent *extent, const QTextBlockFormat &format, const QTextLine &line,
                 qint32 rightMargin) const;
    // Takes the lines `layout` holds when `edit` left them whole and they
    // were laid out `room` wide, as they would be again.
    bool takeKeptLines(QTextLayout *layout, const QTextBlock &block, const Edit &edit, qint32 room,
                       Kept *kept) const;
    // Keeps the lines above the first one the edit can move, and returns
    // how many.
    int keepLinesAbove(QTextLayout *layout, const QTextBlockFormat &format, const Kept &kept, int threshold,
                       bool wordOrAnywhere, qint32 rightMargin, Extent *extent) const;
    // When the line laid out again at `start` starts where a kept line
    // started, puts that line and the kept ones after it in its place and
    // returns true.
    bool spliceLinesBelow(QTextLayout *layout, const QTextBlockFormat &format, Kept *kept, int start,
                          qint32 rightMargin, Extent *extent) const;

    // The long paragraph laid out last: its number, the document changes
    // seen before, and the length of its text then. Its lines are ours, for
    // that text, until the next change.
    struct LaidOut
    {
        int block = -1;
        quint64 change = 0;
        int length = -1;
    };

    const LayoutContext &m_context;
    // The edit the next layout of its paragraph can start from.
    mutable Edit m_edit;
    mutable LaidOut m_laidOut;
    // Every change of the document is either noted or forgotten.
    quint64 m_changes = 0;
    qint32 m_lineHeight = 0;
    qreal m_charWidth = 0;
};
