#include "textlayout/DocumentLayout.h"

#include "textlayout/FloatSpace.h"
#include "textlayout/HitTester.h"
#include "textlayout/ImageHandler.h"
#include "textlayout/LayoutEngine.h"
#include "textlayout/LayoutPainter.h"

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Paragraphs of an edit laid out at once, so that its repaint can be kept
// to them; a larger edit is laid out as it is shown.
constexpr int editedAtOnce = 32;

const QRectF everything(QPointF(0, 0), QSizeF(qreal(INT_MAX), qreal(INT_MAX)));

// Whether this layout lays out `frame` as Qt's would: a frame in the flow,
// not floated, holding paragraphs, frames like it, and tables with no table
// inside them (`inTable`: the frame stands in a table's cell).
bool suitsFrame(const QTextFrame *frame, bool inTable)
{
    if (frame->frameFormat().position() != QTextFrameFormat::InFlow)
        return false;
    const bool table = qobject_cast<const QTextTable *>(frame) != nullptr;
    if (table && inTable)
        return false;
    // A frame made for an inline object holds no text of its own.
    if (!table && frame->firstPosition() > frame->lastPosition())
        return false;
    const QList<QTextFrame *> children = frame->childFrames();
    return std::all_of(
        children.cbegin(), children.cend(),
        [inTable = inTable || table](const QTextFrame *child) { return suitsFrame(child, inTable); });
}

} // namespace

DocumentLayout::DocumentLayout(QTextDocument *doc)
    : QAbstractTextDocumentLayout(doc)
    , m_engine(std::make_unique<LayoutEngine>(this))
{
    registerHandler(QTextFormat::ImageObject, new ImageHandler(this));
}

DocumentLayout::~DocumentLayout() = default;

bool DocumentLayout::suits(const QTextDocument *doc, int from, int to)
{
    const QList<QTextFrame *> frames = doc->rootFrame()->childFrames();
    // The frames stand in document order: skip those that end before `from`.
    auto frame = std::partition_point(frames.cbegin(), frames.cend(),
                                      [from](const QTextFrame *f) { return f->lastPosition() < from; });
    for (; frame != frames.cend() && (*frame)->firstPosition() <= to; ++frame) {
        if (!suitsFrame(*frame, false))
            return false;
    }
    return true;
}

void DocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    const bool wasActive = m_engine->active();
    const qreal oldHeight = m_engine->documentSize().height();
    m_engine->documentChanged(from, charsRemoved, charsAdded);
    if (!m_engine->active())
        return;
    const QTextDocument *doc = document();
    if (!wasActive || (from == 0 && charsRemoved == 0 && charsAdded == doc->characterCount())) {
        reportSize();
        emit update(everything);
        return;
    }
    const QTextBlock first = doc->findBlock(from);
    const QTextBlock last = doc->findBlock(qMin(from + charsAdded, doc->characterCount() - 1));
    // In a table, the borders of the rows around the edited cell move too,
    // and every row when laying out the paragraph sized the columns anew.
    const auto place = [this](const QTextBlock &block) {
        const QRectF rect = m_engine->placeBlock(block);
        return rect | m_engine->rowsRect(block);
    };
    const QRectF top = place(first);
    QRectF changed = top;
    int count = 0;
    for (QTextBlock block = first; block != last && block.isValid() && count < editedAtOnce; ++count) {
        block = block.next();
        changed |= place(block);
    }
    // The next paragraph's gap depends on the last one changed.
    if (count < editedAtOnce && last.next().isValid())
        m_engine->placeBlock(last.next());
    reportSize();
    // What is drawn antialiased on a paragraph's edge (an overline, a
    // border) reaches into the pixel beyond it.
    if (count < editedAtOnce && m_engine->documentSize().height() == oldHeight)
        emit update(QRectF(0, changed.top() - 1, qreal(INT_MAX), changed.height() + 2));
    else
        emit update(QRectF(0, top.top() - 1, qreal(INT_MAX), qreal(INT_MAX)));
}

void DocumentLayout::reportSize()
{
    const QSizeF size = documentSize();
    if (size != m_reportedSize) {
        m_reportedSize = size;
        emit documentSizeChanged(size);
    }
    const int pages = pageCount();
    if (pages != m_reportedPages) {
        m_reportedPages = pages;
        emit pageCountChanged(pages);
    }
}

void DocumentLayout::draw(QPainter *painter, const PaintContext &context)
{
    if (!m_engine->active())
        return;
    if (context.clip.isValid())
        m_engine->ensure(context.clip.top(), context.clip.bottom());
    else
        layoutAll();
    LayoutPainter(*m_engine, painter, m_cursorWidth).paint(context);
    // What was laid out to be drawn may have another height than was
    // estimated; the scroll bars hear of it once the paint is over.
    if (documentSize() != m_reportedSize)
        QMetaObject::invokeMethod(this, &DocumentLayout::reportSize, Qt::QueuedConnection);
}

int DocumentLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    return HitTester(*m_engine).hitTest(point, accuracy);
}

int DocumentLayout::pageCount() const
{
    const QSizeF page = document()->pageSize();
    if (page.height() < 0)
        return 1;
    return int(std::ceil(documentSize().height() / page.height()));
}

QSizeF DocumentLayout::documentSize() const
{
    return m_engine->documentSize();
}

QRectF DocumentLayout::frameBoundingRect(QTextFrame *frame) const
{
    return m_engine->frameRect(frame);
}

QRectF DocumentLayout::blockBoundingRect(const QTextBlock &block) const
{
    const QRectF rect = m_engine->placeBlock(block);
    // Placing a paragraph far down lays out the screen above it, which can
    // change the height: the scroll bars hear of it before the text control
    // scrolls to the paragraph.
    if (documentSize() != m_reportedSize)
        const_cast<DocumentLayout *>(this)->reportSize();
    return rect;
}

bool DocumentLayout::layoutStep(int budget)
{
    const bool done = m_engine->layoutStep(budget);
    reportSize();
    return done;
}

bool DocumentLayout::isComplete() const
{
    return m_engine->complete();
}

void DocumentLayout::layoutAll()
{
    while (!m_engine->layoutStep(1000)) {}
    reportSize();
}

void DocumentLayout::resizeInlineObject(QTextInlineObject item, int posInDocument, const QTextFormat &format)
{
    const QTextCharFormat f = format.toCharFormat();
    QTextObjectInterface *handler = handlerForObject(f.objectType());
    if (!handler)
        return;
    const QSizeF intrinsic = handler->intrinsicSize(document(), posInDocument, format);
    // A frame made of a floating object takes no room in its line.
    QTextFrameFormat::Position position = QTextFrameFormat::InFlow;
    if (auto *frame = qobject_cast<QTextFrame *>(document()->objectForFormat(f))) {
        position = frame->frameFormat().position();
        m_engine->setInlineSize(frame, intrinsic);
    }
    const QSizeF size = position == QTextFrameFormat::InFlow ? intrinsic : QSizeF(0, 0);
    item.setWidth(size.width());
    if (f.verticalAlignment() == QTextCharFormat::AlignMiddle) {
        const QFontMetrics metrics(f.font());
        const qreal halfX = metrics.xHeight() / 2.;
        item.setAscent((size.height() + halfX) / 2.);
        item.setDescent((size.height() - halfX) / 2.);
    } else {
        item.setDescent(0);
        item.setAscent(size.height());
    }
}

void DocumentLayout::positionInlineObject(QTextInlineObject item, int, const QTextFormat &format)
{
    // Only a floating picture takes no room in its line, and is placed by
    // the flow being laid out.
    FloatSpace *floats = m_engine->floats();
    if (item.width() != 0 || !floats)
        return;
    auto *frame = qobject_cast<QTextFrame *>(document()->objectForFormat(format.toCharFormat()));
    if (!frame)
        return;
    const QTextBlock block = document()->findBlock(frame->firstPosition());
    QTextLine line;
    if (block.position() <= frame->firstPosition()
        && block.position() + block.length() > frame->lastPosition())
        line = block.layout()->lineAt(block.layout()->lineCount() - 1);
    floats->placeInline(frame, line.isValid() ? &line : nullptr);
}

void DocumentLayout::drawInlineObject(QPainter *painter, const QRectF &rect, QTextInlineObject object,
                                      int posInDocument, const QTextFormat &format)
{
    const auto *frame = qobject_cast<const QTextFrame *>(document()->objectForFormat(format.toCharFormat()));
    if (frame && frame->frameFormat().position() != QTextFrameFormat::InFlow)
        return;
    QAbstractTextDocumentLayout::drawInlineObject(painter, rect, object, posInDocument, format);
}
