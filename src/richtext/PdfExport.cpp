#include "richtext/PdfExport.h"

#include "richtext/DocumentPages.h"
#include "richtext/PageSetup.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

namespace richtext {

namespace {

// Document units are pixels at 96 dpi.
constexpr double unitsPerPoint = 96.0 / 72.0;
// Less than any line's height, more than rounding.
constexpr double edge = 0.01;

} // namespace

bool PdfExport::write(QTextDocument &doc, const PageSetup &page, QIODevice &out)
{
    QPdfWriter writer(&out);
    writer.setCreator(QStringLiteral("zhukor-rtf"));
    writer.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
    // The pages carry no margins of their own: the text is placed on them.
    const QPageSize size(page.paper, QPageSize::Point, QString(), QPageSize::ExactMatch);
    if (!writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF())))
        return false;

    // A paragraph keeps its shaped text from its layout until it is drawn
    // for the last time: shaping it again to draw it would cost as much as
    // its layout did.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
    doc.setDocumentMargin(0);
    const QSizeF area = page.textArea() * unitsPerPoint;
    doc.setTextWidth(area.width());
    DocumentPages pages(doc, area.height());

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const double scale = writer.resolution() / 96.0;
    const QRectF paper(-page.margins.left() * unitsPerPoint, 0, page.paper.width() * unitsPerPoint, 0);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    QTextBlock kept = doc.begin(); // the first paragraph that keeps its shaped text
    DocumentPages::Page cut;
    for (bool first = true; pages.next(&cut); first = false) {
        if (!first && !writer.newPage())
            return false;
        // Paragraphs that end on this page are drawn for the last time:
        // the layout lets go of their shaped text once it has drawn them.
        const int done = cut.done.isValid() ? cut.done.blockNumber() : -1;
        for (; kept.isValid() && kept.blockNumber() <= done; kept = kept.next())
            kept.layout()->setCacheEnabled(false);
        // What lies between the page's cuts, across the whole paper, so
        // that labels in the margin show.
        const QRectF shown(paper.left(), cut.top, paper.width(), cut.bottom - cut.top);
        painter.save();
        painter.scale(scale, scale);
        painter.translate(page.margins.left() * unitsPerPoint, page.margins.top() * unitsPerPoint - cut.top);
        painter.setClipRect(shown);
        // The layout draws lines that touch the clip's edge too, and of a
        // paragraph cut by the clip's top the line above it: lines of the
        // page before or after must not be in this page's text. The
        // paragraph cut by the page's top is drawn line by line, a line
        // taller than a page on every page it crosses.
        context.clip = shown.adjusted(0, edge, 0, -edge);
        if (cut.split.isValid()) {
            painter.setPen(Qt::black);
            const QRectF rect = doc.documentLayout()->blockBoundingRect(cut.split);
            const QTextLayout *text = cut.split.layout();
            for (int line = 0; line < text->lineCount(); ++line) {
                const QTextLine l = text->lineAt(line);
                const qreal top = rect.top() + l.y();
                const qreal bottom = top + l.height();
                const bool within = top >= cut.top - edge && bottom <= cut.bottom + edge;
                const bool crossing = l.height() > area.height() && top < cut.bottom && bottom > cut.top;
                if (within || crossing)
                    l.draw(&painter, rect.topLeft());
            }
            context.clip.setTop(rect.bottom() + edge);
        }
        if (context.clip.height() > 0)
            doc.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}

} // namespace richtext
