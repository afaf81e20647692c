#include "textlayout/BlockLayouter.h"

#include "textlayout/Fixed.h"
#include "textlayout/FloatSpace.h"
#include "textlayout/LayoutContext.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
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

// The runs of `text` longer than `length` characters between two places
// where a line may break, as [start, end) pairs.
std::vector<std::pair<int, int>> longRuns(const QString &text, int length)
{
    std::vector<std::pair<int, int>> runs;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    int start = 0;
    for (qsizetype next = finder.toNextBoundary(); next >= 0; next = finder.toNextBoundary()) {
        if (next - start > length)
            runs.emplace_back(start, int(next));
        start = int(next);
    }
    return runs;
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
    std::vector<std::pair<int, int>> runs;
    if (wordOrAnywhere && block.length() > threshold)
        runs = longRuns(block.text(), threshold);
    auto run = runs.cbegin();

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
    bool firstLine = true;
    layout->beginLayout();
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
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
                    y = qint32(floats->findY(origin + y, fixed::fromReal(line.naturalTextWidth())) - origin);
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

    metrics.height = metrics.lead + y;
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
