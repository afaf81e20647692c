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
    if (block.layout() == m_laidOut && m_laidOutLength == block.length() - 1 - (added - removed))
        m_edit = Edit{block.position(), from - block.position(), removed, added};
    // A second edit before the paragraph is laid out again finds its lines
    // older than the first.
    m_laidOutLength = -1;
}

void BlockLayouter::forgetEdit()
{
    m_edit = Edit{};
    m_laidOut = nullptr;
    m_laidOutLength = -1;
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
    qint32 y = 0;
    qint32 bottom = 0;
    qint32 textIndent = 0;
    // The room a line at y has between the floats, within its column.
    const auto room = [&](qint32 *lineLeft, qint32 *lineRight) {
        *lineLeft = left;
        *lineRight = right;
        if (floats)
            floats->margins(origin + y, lineLeft, lineRight);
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
    QTextEngine *engine = layout->engine();
    QScriptLineArray kept;
    const int delta = edit.added - edit.removed;
    // Below the edit, a line's natural width is kept as it was measured:
    // the text engine shapes a paragraph in pieces of a few thousand
    // characters, and where an edit moves a piece's end, the kerning of one
    // pair of letters across it changes, by less than a pixel. Lines
    // placed by their natural width are all laid out again.
    const Qt::Alignment placed = option.alignment() & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify);
    const int keptFrom = placed ? INT_MAX : edit.from + edit.added + 2;
    int nextKept = 0;
    if (edit.block >= 0 && !floats && block.length() >= keepsLinesFrom && layout->preeditAreaPosition() < 0
        && !(option.flags()
             & (QTextOption::ShowLineAndParagraphSeparators | QTextOption::ShowDocumentTerminator))) {
        qint32 lineLeft = 0;
        qint32 lineRight = 0;
        room(&lineLeft, &lineRight);
        if (coversText(engine->lines, block.length() - 1 - delta, lineRight - lineLeft))
            kept = engine->lines;
    }
    std::vector<std::pair<int, int>> runs;
    int resumed = 0;
    if (!kept.isEmpty()) {
        engine->invalidate();
        engine->itemize();
        if (wordOrAnywhere && block.length() > threshold)
            runs = longRuns(engine, threshold);
        if (const QCharAttributes *attributes = engine->attributes())
            resumed = firstMovedLine(kept, attributes, edit.from, threshold, wordOrAnywhere);
        engine->lines.resize(resumed);
        engine->layoutData->layoutState = QTextEngine::InLayout;
        for (int i = 0; i < resumed; ++i) {
            const QTextLine line = layout->lineAt(i);
            const LineHeights heights = lineHeights(format, line, scaling);
            bottom = y + heights.bottom;
            y += heights.height;
            metrics.width =
                qMax(metrics.width, fixed::fromReal(line.x() + line.naturalTextWidth()) + rightMargin);
        }
    } else {
        layout->beginLayout();
        if (wordOrAnywhere && block.length() > threshold)
            runs = longRuns(engine, threshold);
    }
    auto run = runs.cbegin();
    bool firstLine = resumed == 0;
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        if (!kept.isEmpty() && line.textStart() >= keptFrom) {
            while (nextKept < kept.size() && kept.at(nextKept).from + delta < line.textStart())
                ++nextKept;
            if (nextKept < kept.size() && kept.at(nextKept).from + delta == line.textStart()) {
                // From here on the lines break as they did, lower or higher
                // by what the lines laid out again changed.
                engine->lines.removeLast();
                const int first = int(engine->lines.size());
                for (int i = nextKept; i < kept.size(); ++i) {
                    QScriptLine moved = kept.at(i);
                    moved.from += delta;
                    engine->lines.append(moved);
                }
                const qint32 shift = y - lineHeights(format, layout->lineAt(first), scaling).adjustment
                                     - engine->lines.at(first).y.value();
                for (int i = first; i < engine->lines.size(); ++i) {
                    engine->lines[i].y += QFixed::fromFixed(shift);
                    const QTextLine moved = layout->lineAt(i);
                    const LineHeights heights = lineHeights(format, moved, scaling);
                    bottom = y + heights.bottom;
                    y += heights.height;
                    metrics.width = qMax(metrics.width,
                                         fixed::fromReal(moved.x() + moved.naturalTextWidth()) + rightMargin);
                }
                break;
            }
        }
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
            floats->setLineY(origin + y);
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
                    const qint32 below =
                        qint32(floats->findY(origin + y, fixed::fromReal(line.naturalTextWidth())) - origin);
                    metrics.skipped += below - y;
                    y = below;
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
        const LineHeights heights = lineHeights(format, line, scaling);
        line.setPosition(QPointF(fixed::toReal(lineLeft - left), fixed::toReal(y - heights.adjustment)));
        bottom = y + heights.bottom;
        y += heights.height;
        metrics.width =
            qMax(metrics.width, fixed::fromReal(line.x() + line.naturalTextWidth()) + rightMargin);
        if (floats)
            floats->placePending(origin + y);
    }
    y = qMax(y, bottom);
    layout->endLayout();
    if (block.length() >= keepsLinesFrom) {
        m_laidOut = layout;
        m_laidOutLength = block.length() - 1;
    } else if (layout == m_laidOut) {
        m_laidOut = nullptr;
    }

    // The document's own layout keeps such lines where they went, but once
    // it has laid out the page it places what follows as if they had not
    // moved: the paragraph takes only the height of its lines.
    metrics.height = metrics.lead + y - metrics.skipped;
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
