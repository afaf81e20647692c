#include "textlayout/BlockLayouter.h"

#include "textlayout/Fixed.h"
#include "textlayout/FloatSpace.h"
#include "textlayout/LayoutContext.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtGui/private/qtextengine_p.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// A run of text without a place to break a line that is longer than this
// many characters, and longer than the line in pixels, cannot fit on one
// line: a line starting inside it is broken at any character.
constexpr int longRun = 4096;

// Alignment in screen terms: leading and trailing swap places in a
// right-to-left paragraph unless the alignment is absolute.
Qt::Alignment visualAlignment(Qt::LayoutDirection direction, Qt::Alignment alignment)
{
    if (!(alignment & Qt::AlignHorizontal_Mask))
        alignment |= Qt::AlignLeft;
    if (!(alignment & Qt::AlignAbsolute) && (alignment & (Qt::AlignLeft | Qt::AlignRight))) {
        if (direction == Qt::RightToLeft)
            alignment ^= (Qt::AlignLeft | Qt::AlignRight);
        alignment |= Qt::AlignAbsolute;
    }
    return alignment;
}

// The runs of the engine's text longer than `length` characters between two
// places where a line may break, as [start, end) pairs.
std::vector<std::pair<int, int>> longRuns(const QTextEngine *engine, int length)
{
    std::vector<std::pair<int, int>> runs;
    const QCharAttributes *attributes = engine->attributes();
    if (!attributes)
        return runs;
    const int size = int(engine->layoutData->string.size());
    int start = 0;
    for (int i = 1; i <= size; ++i) {
        if (i < size && !attributes[i].lineBreak)
            continue;
        if (i - start > length)
            runs.emplace_back(start, i);
        start = i;
    }
    return runs;
}

// The first of `lines`, laid out before an edit at `at`, that the edit can
// move. A line above it must end before the edit, and so must what its
// break depends on: inside a long run, where it is broken anywhere, its
// own characters; elsewhere the word after it, which did not fit. Whether a
// line lies inside a long run depends on where the run ends, which the edit
// may have moved.
int firstMovedLine(const QScriptLineArray &lines, const QCharAttributes *attributes, int at, int threshold,
                   bool wordOrAnywhere)
{
    // The text before `limit`, and where lines may break in it, are as
    // they were before the edit.
    const int limit = at - 1;
    const auto nextBreak = [&](int from) {
        for (int i = from + 1; i < limit; ++i) {
            if (attributes[i].lineBreak)
                return i;
        }
        return limit;
    };
    const auto after =
        std::upper_bound(lines.cbegin(), lines.cend(), at,
                         [](int position, const QScriptLine &line) { return position < line.from; });
    for (int index = int(after - lines.cbegin()) - 2; index >= 0; --index) {
        const int start = lines.at(index).from;
        const int end = lines.at(index + 1).from;
        const int runEnd = nextBreak(start);
        if (runEnd >= limit && limit - start <= threshold)
            continue;
        const bool inside = wordOrAnywhere && runEnd - start > threshold;
        if (inside ? end + 1 < limit : nextBreak(end) < limit)
            return index + 1;
    }
    return 0;
}

// Whether `lines` are the lines of a text `length` long, each but the first
// in a column `room` wide, or wider for what could not be broken.
bool coversText(const QScriptLineArray &lines, int length, qint32 room)
{
    if (lines.isEmpty() || lines.first().from != 0 || lines.last().length < 0)
        return false;
    const QScriptLine &last = lines.last();
    if (last.from + last.length + last.trailingSpaces != length)
        return false;
    return std::all_of(lines.cbegin() + 1, lines.cend(), [room](const QScriptLine &line) {
        return line.width.value() == room || (line.width.value() > room && line.width == line.textWidth);
    });
}

struct LineHeights
{
    qint32 height; // how far the next line goes down
    qint32 bottom; // where this one ends
    qint32 adjustment; // how far the line is raised
};

LineHeights lineHeights(const QTextBlockFormat &format, const QTextLine &line, qreal scaling)
{
    const qreal height = line.height();
    const qreal raw = std::ceil(line.ascent() + line.descent() + line.leading());
    LineHeights h{fixed::fromReal(format.lineHeight(raw, scaling)),
                  fixed::fromReal(format.lineHeight(height, scaling)), 0};
    if (format.lineHeightType() == QTextBlockFormat::FixedHeight)
        h.adjustment = fixed::fromReal(line.ascent() + qMax(line.leading(), qreal(0))) - (h.height * 4) / 5;
    else if (format.lineHeightType() == QTextBlockFormat::MinimumHeight)
        h.adjustment = fixed::fromReal(height) - h.height;
    return h;
}

} // namespace

BlockLayouter::BlockLayouter(const LayoutContext &context)
    : m_context(context)
{
}

void BlockLayouter::noteEdit(const QTextBlock &block, int from, int removed, int added)
{
    m_edit = Edit{};
    if (m_laidOut.change == m_changes && block.length() >= keepsLinesFrom
        && m_laidOut.length == block.length() - 1 - (added - removed)
        && m_laidOut.block == block.blockNumber())
        m_edit = Edit{block.position(), from - block.position(), removed, added};
    // A second edit before the paragraph is laid out again finds its lines
    // older than the first.
    ++m_changes;
}

void BlockLayouter::forgetEdit()
{
    m_edit = Edit{};
    ++m_changes;
}

qint32 BlockLayouter::gap(const QTextBlockFormat &format, const QTextBlockFormat *previous) const
{
    if (!previous)
        return 0;
    qreal margin = qMax(format.topMargin(), previous->bottomMargin());
    if (margin > 0)
        margin = m_context.toDevice(margin);
    return fixed::fromReal(margin);
}

void BlockLayouter::addLine(Extent *extent, const QTextBlockFormat &format, const QTextLine &line,
                            qint32 rightMargin) const
{
    const LineHeights heights = lineHeights(format, line, m_context.scale());
    extent->bottom = extent->y + heights.bottom;
    extent->y += heights.height;
    extent->width = qMax(extent->width, fixed::fromReal(line.x() + line.naturalTextWidth()) + rightMargin);
}

struct BlockLayouter::Kept
{
    QScriptLineArray lines;
    // Where the edit is, from the paragraph's start.
    int at = 0;
    // How far the edit moved the text after it.
    int delta = 0;
    // Where lines laid out again may start to break as they did: past the
    // edit and the character after it, whose break the edit may change.
    int from = INT_MAX;
    // The first kept line not yet passed.
    int next = 0;
};

bool BlockLayouter::takeKeptLines(QTextLayout *layout, const QTextBlock &block, const Edit &edit, qint32 room,
                                  Kept *kept) const
{
    const QTextOption &option = layout->textOption();
    if (edit.block < 0 || block.length() < keepsLinesFrom || layout->preeditAreaPosition() >= 0
        || (option.flags()
            & (QTextOption::ShowLineAndParagraphSeparators | QTextOption::ShowDocumentTerminator)))
        return false;
    kept->delta = edit.added - edit.removed;
    QTextEngine *engine = layout->engine();
    if (!coversText(engine->lines, block.length() - 1 - kept->delta, room))
        return false;
    kept->lines = engine->lines;
    kept->at = edit.from;
    // Below the edit, a line's natural width is kept as it was measured:
    // the text engine shapes a paragraph in pieces of a few thousand
    // characters, and where an edit moves a piece's end, the kerning of one
    // pair of letters across it changes, by less than a pixel. Lines
    // placed by their natural width are all laid out again.
    if (!(option.alignment() & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)))
        kept->from = edit.from + edit.added + 2;
    return true;
}

int BlockLayouter::keepLinesAbove(QTextLayout *layout, const QTextBlockFormat &format, const Kept &kept,
                                  int threshold, bool wordOrAnywhere, qint32 rightMargin,
                                  Extent *extent) const
{
    QTextEngine *engine = layout->engine();
    engine->invalidate();
    engine->itemize();
    int resumed = 0;
    if (const QCharAttributes *attributes = engine->attributes())
        resumed = firstMovedLine(kept.lines, attributes, kept.at, threshold, wordOrAnywhere);
    engine->lines.resize(resumed);
    engine->layoutData->layoutState = QTextEngine::InLayout;
    for (int i = 0; i < resumed; ++i)
        addLine(extent, format, layout->lineAt(i), rightMargin);
    return resumed;
}

bool BlockLayouter::spliceLinesBelow(QTextLayout *layout, const QTextBlockFormat &format, Kept *kept,
                                     int start, qint32 rightMargin, Extent *extent) const
{
    if (start < kept->from)
        return false;
    while (kept->next < kept->lines.size() && kept->lines.at(kept->next).from + kept->delta < start)
        ++kept->next;
    if (kept->next == kept->lines.size() || kept->lines.at(kept->next).from + kept->delta != start)
        return false;
    // From here on the lines break as they did, lower or higher by what the
    // lines laid out again changed.
    QTextEngine *engine = layout->engine();
    const qreal scaling = m_context.scale();
    engine->lines.removeLast();
    const int first = int(engine->lines.size());
    for (int i = kept->next; i < kept->lines.size(); ++i) {
        QScriptLine moved = kept->lines.at(i);
        moved.from += kept->delta;
        engine->lines.append(moved);
    }
    const qint32 shift = extent->y - lineHeights(format, layout->lineAt(first), scaling).adjustment
                         - engine->lines.at(first).y.value();
    for (int i = first; i < engine->lines.size(); ++i) {
        engine->lines[i].y += QFixed::fromFixed(shift);
        addLine(extent, format, layout->lineAt(i), rightMargin);
    }
    return true;
}

BlockMetrics BlockLayouter::layout(const QTextBlock &block, const QTextBlockFormat &format, qint32 left,
                                   qint32 right, const QTextBlockFormat *previous, FloatSpace *floats,
                                   qint64 top) const
{
    BlockMetrics metrics;
    if (!block.isVisible())
        return metrics;
    metrics.lead = gap(format, previous);
    QTextLayout *layout = block.layout();
    const Qt::LayoutDirection direction = block.textDirection();
    const bool rightToLeft = direction == Qt::RightToLeft;
    QTextOption option = m_context.textOption();

    qint32 extraMargin = 0;
    if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        extraMargin =
            fixed::fromReal(QFontMetricsF(block.charFormat().font()).horizontalAdvance(QChar(0x21B5)));
    const qint32 indent = m_context.blockIndent(format);
    const qint32 leftMargin = fixed::fromReal(format.leftMargin()) + (rightToLeft ? extraMargin : indent);
    const qint32 rightMargin = fixed::fromReal(format.rightMargin()) + (rightToLeft ? indent : extraMargin);

    Qt::Alignment alignment = option.alignment();
    if (format.hasProperty(QTextFormat::BlockAlignment))
        alignment = format.alignment();
    option.setTextDirection(direction);
    option.setTabs(format.tabPositions());
    option.setAlignment(visualAlignment(direction, alignment));
    if (format.nonBreakableLines() || m_context.pageWidth() < 0)
        option.setWrapMode(QTextOption::ManualWrap);
    layout->setTextOption(option);
    const bool wordOrAnywhere = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;

    const qint32 columnLeft = left + leftMargin;
    const qint32 columnRight = right - rightMargin;
    const qreal scaling = m_context.scale();
    const int threshold = qMax(longRun, (columnRight - columnLeft) / fixed::one);

    // y runs from the top of the paragraph's text layout; floats are placed
    // in the flow's coordinates.
    const qint64 origin = top + metrics.lead;
    Extent extent;
    qint32 textIndent = 0;
    // The room a line at y has between the floats, within its column.
    const auto room = [&](qint32 *lineLeft, qint32 *lineRight) {
        *lineLeft = left;
        *lineRight = right;
        if (floats)
            floats->margins(origin + extent.y, lineLeft, lineRight);
        *lineLeft = qMax(*lineLeft, columnLeft);
        *lineRight = qMin(*lineRight, columnRight);
        if (rightToLeft)
            *lineRight -= textIndent;
        else
            *lineLeft += textIndent;
    };
    // What is kept of the lines an edit inside a long paragraph left.
    const Edit edit = m_edit.block == block.position() ? m_edit : Edit{};
    if (edit.block >= 0)
        m_edit = Edit{};
    Kept kept;
    bool keeping = false;
    if (!floats) {
        qint32 lineLeft = 0;
        qint32 lineRight = 0;
        room(&lineLeft, &lineRight);
        keeping = takeKeptLines(layout, block, edit, lineRight - lineLeft, &kept);
    }
    int resumed = 0;
    if (keeping)
        resumed = keepLinesAbove(layout, format, kept, threshold, wordOrAnywhere, rightMargin, &extent);
    else
        layout->beginLayout();
    std::vector<std::pair<int, int>> runs;
    if (wordOrAnywhere && block.length() > threshold)
        runs = longRuns(layout->engine(), threshold);
    auto run = runs.cbegin();
    bool firstLine = resumed == 0;
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        if (keeping && spliceLinesBelow(layout, format, &kept, line.textStart(), rightMargin, &extent))
            break;
        line.setLeadingIncluded(true);
        textIndent = firstLine ? fixed::fromReal(format.textIndent()) : 0;
        firstLine = false;
        qint32 lineLeft = 0;
        qint32 lineRight = 0;
        room(&lineLeft, &lineRight);
        const int start = line.textStart();
        while (run != runs.cend() && run->second - start <= threshold)
            ++run;
        const bool insideLongRun = run != runs.cend() && start >= run->first
                                   && option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
        if (insideLongRun) {
            option.setWrapMode(QTextOption::WrapAnywhere);
            layout->setTextOption(option);
        }
        if (floats)
            floats->setLineY(origin + extent.y);
        line.setLineWidth(fixed::toReal(lineRight - lineLeft));
        // A picture floated while the line was laid out may take room.
        room(&lineLeft, &lineRight);
        if (fixed::fromReal(line.naturalTextWidth()) > lineRight - lineLeft) {
            // A line wider than its room: laid out again in the room left,
            // and where even that fails (a single glyph or picture wider
            // than it), moved down below the floats and placed at its own
            // width; from here on, words that do not fit overflow instead
            // of being broken.
            if (floats)
                floats->dropPending();
            line.setLineWidth(fixed::toReal(lineRight - lineLeft));
            if (fixed::fromReal(line.naturalTextWidth()) > lineRight - lineLeft) {
                if (wordOrAnywhere) {
                    option.setWrapMode(QTextOption::WrapAnywhere);
                    layout->setTextOption(option);
                }
                if (floats) {
                    floats->dropPending();
                    const qint32 below = qint32(
                        floats->findY(origin + extent.y, fixed::fromReal(line.naturalTextWidth())) - origin);
                    metrics.skipped += below - extent.y;
                    extent.y = below;
                }
                room(&lineLeft, &lineRight);
                line.setLineWidth(qMax(line.naturalTextWidth(), fixed::toReal(lineRight - lineLeft)));
                if (wordOrAnywhere) {
                    option.setWrapMode(QTextOption::WordWrap);
                    layout->setTextOption(option);
                }
            }
        }
        if (insideLongRun && option.wrapMode() == QTextOption::WrapAnywhere) {
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout->setTextOption(option);
        }
        const qint32 adjustment = lineHeights(format, line, scaling).adjustment;
        line.setPosition(QPointF(fixed::toReal(lineLeft - left), fixed::toReal(extent.y - adjustment)));
        addLine(&extent, format, line, rightMargin);
        if (floats)
            floats->placePending(origin + extent.y);
    }
    layout->endLayout();
    if (block.length() >= keepsLinesFrom)
        m_laidOut = LaidOut{block.blockNumber(), m_changes, block.length() - 1};

    // The document's own layout keeps such lines where they went, but once
    // it has laid out the page it places what follows as if they had not
    // moved: the paragraph takes only the height of its lines.
    metrics.height = metrics.lead + qMax(extent.y, extent.bottom) - metrics.skipped;
    metrics.width = extent.width;
    const qint32 margins = leftMargin + rightMargin;
    metrics.minimumWidth = fixed::fromReal(layout->minimumWidth()) + margins;
    metrics.maximumWidth = qMax(0, fixed::fromReal(layout->maximumWidth()) + margins);
    return metrics;
}

qint32 BlockLayouter::estimate(const QTextBlock &block, qint32 width) const
{
    const qreal pixels = qMax(fixed::toReal(width), qreal(1));
    const qreal lines = std::ceil(qreal(block.length()) * m_charWidth / pixels);
    return m_lineHeight * qint32(qBound(qreal(1), lines, qreal(1 << 20)));
}

void BlockLayouter::updateEstimates()
{
    const QFontMetricsF metrics(m_context.document()->defaultFont());
    m_lineHeight = fixed::fromReal(std::ceil(metrics.height()));
    m_charWidth = metrics.averageCharWidth();
}
