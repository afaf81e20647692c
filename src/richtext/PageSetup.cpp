/*
 * Works out the paper and margins a document is printed on from its root frame's properties,
 * falling back to the locale's paper and RTF's default margins. textArea gives what is left inside
 * the margins, and of uses it to drop margins, or paper, that leave less than minimumTextSize
 * points for text.
 */
#include "richtext/PageSetup.h"

#include "richtext/DocumentProperty.h"

#include <QPageSize>
#include <QTextDocument>
#include <QTextFrame>

namespace richtext {

namespace {

// RTF's own defaults: 1.25 inches left and right, 1 inch above and below.
constexpr double defaultSideMargin = 90;
constexpr double defaultEndMargin = 72;
// Narrower text areas than this are damage.
constexpr double minimumTextSize = 36;

} // namespace

PageSetup PageSetup::of(const QTextDocument &doc, const QLocale &locale)
{
    const QTextFrameFormat f = doc.rootFrame()->frameFormat();
    // Each value comes from the root frame's format, or from the fallback where the file set none.
    const auto value = [&f](int property, double fallback) {
        return f.hasProperty(property) ? f.doubleProperty(property) : fallback;
    };
    // Letter for the US imperial measurement system and A4 for any other, in points.
    const QSizeF localePaper =
        QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4)
            .size(QPageSize::Point);
    PageSetup page;
    page.paper = QSizeF(value(PaperWidth, localePaper.width()), value(PaperHeight, localePaper.height()));
    page.margins = QMarginsF(value(MarginLeft, defaultSideMargin), value(MarginTop, defaultEndMargin),
                             value(MarginRight, defaultSideMargin), value(MarginBottom, defaultEndMargin));
    // Margins that leave no room for text give way to the defaults.
    if (page.textArea().width() < minimumTextSize) {
        page.margins.setLeft(defaultSideMargin);
        page.margins.setRight(defaultSideMargin);
    }
    if (page.textArea().height() < minimumTextSize) {
        page.margins.setTop(defaultEndMargin);
        page.margins.setBottom(defaultEndMargin);
    }
    // Still too narrow or too low with default margins means the paper itself is too small: paper
    // 100 points wide leaves 100 - 90 - 90 = -80, so the paper and all four margins go back to the
    // defaults.
    if (page.textArea().width() < minimumTextSize || page.textArea().height() < minimumTextSize) {
        page.paper = localePaper;
        page.margins = QMarginsF(defaultSideMargin, defaultEndMargin, defaultSideMargin, defaultEndMargin);
    }
    return page;
}

QSizeF PageSetup::textArea() const
{
    // This may be negative when the margins exceed the paper; of relies on that to catch them.
    return {paper.width() - margins.left() - margins.right(),
            paper.height() - margins.top() - margins.bottom()};
}

} // namespace richtext
