/*
 * Builds two copies of a document, one kept on Qt's default layout and one given a DocumentLayout,
 * and compares them. The constructor gives both copies the same font and build function, then the
 * width, and installs DocumentLayout on the second copy only after that, so it takes over a
 * finished document. Each compare method walks both copies in step and collects at most
 * maxReported differences as text, an empty string meaning a match. comparePages first forces
 * DocumentLayout to lay out everything and, when the pixels differ, saves both pictures to the
 * temporary directory.
 */
#include "LayoutComparison.h"

#include "textlayout/DocumentLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <cmath>

namespace {

QString rect(const QRectF &r)
{
    // Formats a rectangle as "(x,y wxh)" for the reports.
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Caps each report at five entries, so a broken layout does not flood the test output.
constexpr int maxReported = 5;

} // namespace

LayoutComparison::LayoutComparison(const Change &build, qreal width)
    : m_qt(std::make_unique<QTextDocument>())
    , m_ours(std::make_unique<QTextDocument>())
{
    for (QTextDocument *doc : {m_qt.get(), m_ours.get()}) {
        // Both copies get the same font and size, so any difference comes from the layouts and not
        // from the text's format.
        doc->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        doc->setUndoRedoEnabled(false);
        build(*doc);
        doc->setTextWidth(width);
    }
    // Installed after the build and the width, so DocumentLayout starts from the document's final
    // content and width.
    m_layout = new DocumentLayout(m_ours.get());
    m_ours->setDocumentLayout(m_layout);
}

LayoutComparison::~LayoutComparison() = default;

void LayoutComparison::change(const Change &change)
{
    // Qt's copy is changed first; the change is applied through two separate calls, so it must do
    // the same to each copy.
    change(*m_qt);
    change(*m_ours);
}

QImage LayoutComparison::page(QTextDocument &doc, const QSize &size, int cursor, int anchor)
{
    // An opaque white page, so each pixel compared is a plain colour.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPointF(), size);
    context.palette = QGuiApplication::palette();
    context.cursorPosition = cursor;
    // A selection is drawn only for a real range; an anchor of -1, or one equal to the cursor,
    // leaves just the caret, and a cursor of -1 draws none.
    if (anchor >= 0 && anchor != cursor) {
        QTextCursor selection(&doc);
        selection.setPosition(anchor);
        selection.setPosition(cursor, QTextCursor::KeepAnchor);
        QAbstractTextDocumentLayout::Selection s;
        s.cursor = selection;
        s.format.setBackground(context.palette.highlight());
        s.format.setForeground(context.palette.highlightedText());
        context.selections << s;
    }
    doc.documentLayout()->draw(&painter, context);
    return image;
}

QString LayoutComparison::comparePages(const QString &name, int cursor, int anchor)
{
    // Forces DocumentLayout to lay out the whole document first, as the tests below show it may
    // otherwise leave parts not yet laid out.
    m_layout->layoutAll();
    const QSizeF qtSize = m_qt->documentLayout()->documentSize();
    const QSizeF ourSize = m_layout->documentSize();
    // Sizes must match exactly before pixels are compared; a size difference is reported alone.
    if (qtSize != ourSize)
        return QStringLiteral("size %1x%2, Qt's %3x%4")
            .arg(ourSize.width())
            .arg(ourSize.height())
            .arg(qtSize.width())
            .arg(qtSize.height());
    // One pixel past the rounded-up size, so the right and bottom edges are painted too: 130.4 x
    // 200 gives a page of 132 x 201.
    const QSize size(int(std::ceil(qtSize.width())) + 1, int(std::ceil(qtSize.height())) + 1);
    const QImage expected = page(*m_qt, size, cursor, anchor);
    const QImage actual = page(*m_ours, size, cursor, anchor);
    if (expected == actual)
        return {};
    QStringList pixels;
    // Scans row by row and stops after five differing pixels; each pixel prints in hex, ours
    // first, then Qt's.
    for (int y = 0; y < size.height() && pixels.size() < maxReported; ++y) {
        for (int x = 0; x < size.width() && pixels.size() < maxReported; ++x) {
            if (expected.pixel(x, y) != actual.pixel(x, y))
                pixels << QStringLiteral("%1,%2: %3, Qt's %4")
                              .arg(x)
                              .arg(y)
                              .arg(actual.pixel(x, y), 0, 16)
                              .arg(expected.pixel(x, y), 0, 16);
        }
    }
    // The name is the data tag with dashes for spaces, so each case keeps its own pair of files,
    // such as "layoutdiff-empty-at-130-qt.png".
    const QString stem = QDir::temp().filePath(QStringLiteral("layoutdiff-") + name);
    expected.save(stem + QStringLiteral("-qt.png"));
    actual.save(stem + QStringLiteral("-ours.png"));
    return QStringLiteral("pages differ at %1 (see %2-*.png)").arg(pixels.join(QStringLiteral("; ")), stem);
}

QString LayoutComparison::compareBlocks()
{
    QStringList found;
    QTextBlock a = m_qt->begin();
    QTextBlock b = m_ours->begin();
    // Walks both documents' blocks in step and stops at the end of the shorter one.
    for (; a.isValid() && b.isValid(); a = a.next(), b = b.next()) {
        const QRectF expected = m_qt->documentLayout()->blockBoundingRect(a);
        const QRectF actual = m_layout->blockBoundingRect(b);
        // Differences past the fifth are not listed; the block number given is that of our copy.
        if (expected != actual && found.size() < maxReported)
            found << QStringLiteral("block %1: %2, Qt's %3")
                         .arg(b.blockNumber())
                         .arg(rect(actual), rect(expected));
    }
    return found.join(u'\n');
}

QString LayoutComparison::compareHits(int step)
{
    QStringList found;
    const QSizeF size = m_qt->documentLayout()->documentSize();
    // Starts one step above and left of the page and ends past its far edges, so points outside
    // the page are tested too: with step 7 and width 130, x runs -7, 0, 7, ..., 133.
    for (int y = -step; y < size.height() + step && found.size() < maxReported; y += step) {
        for (int x = -step; x < size.width() + step; x += step) {
            // Each point is asked with both accuracies: a fuzzy hit gives the nearest position, an
            // exact hit gives -1 off the text.
            for (const Qt::HitTestAccuracy accuracy : {Qt::FuzzyHit, Qt::ExactHit}) {
                const QPointF p(x, y);
                const int expected = m_qt->documentLayout()->hitTest(p, accuracy);
                const int actual = m_layout->hitTest(p, accuracy);
                if (expected != actual && found.size() < maxReported)
                    found << QStringLiteral("hit at %1,%2 (%3): %4, Qt's %5")
                                 .arg(x)
                                 .arg(y)
                                 .arg(accuracy == Qt::ExactHit ? "exact" : "fuzzy")
                                 .arg(actual)
                                 .arg(expected);
            }
        }
    }
    return found.join(u'\n');
}

QString LayoutComparison::compareCursorMoves()
{
    QStringList found;
    // The last position a cursor can take, since characterCount includes the final paragraph
    // separator.
    const int end = m_qt->characterCount() - 1;
    const QTextCursor::MoveOperation moves[] = {QTextCursor::Up,          QTextCursor::Down,
                                                QTextCursor::StartOfLine, QTextCursor::EndOfLine,
                                                QTextCursor::Left,        QTextCursor::Right};
    // Each move starts from fresh cursors at the same position, so results never build on one
    // another; the move is reported by its enum number.
    for (int position = 0; position <= end && found.size() < maxReported; ++position) {
        for (const QTextCursor::MoveOperation move : moves) {
            QTextCursor a(m_qt.get());
            QTextCursor b(m_ours.get());
            a.setPosition(position);
            b.setPosition(position);
            a.movePosition(move);
            b.movePosition(move);
            if (a.position() != b.position() && found.size() < maxReported)
                found << QStringLiteral("move %1 from %2: %3, Qt's %4")
                             .arg(int(move))
                             .arg(position)
                             .arg(b.position())
                             .arg(a.position());
        }
    }
    return found.join(u'\n');
}
