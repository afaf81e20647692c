/*
 * Compares two documents held by a LayoutPair, a reference laid out by Qt's layout and a
 * candidate, and records each disagreement as a LayoutDifference. compareAll lays out both to the
 * end, then checks document size and pages, block and line geometry, frame rectangles, rendered
 * tiles, hit tests, caret moves in the pair's editors, and accessible text. checkRepaint and
 * compareScreenAt are separate entry points, used around edits. Every finding goes through add,
 * which prefixes the current stage if one is set and drops those AllowedDifferences excuses. It
 * counts the rest by kind and keeps the first 40 of each; report summarises them.
 */
#include "LayoutComparison.h"

#include "AllowedDifferences.h"
#include "LayoutPair.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QBitArray>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <array>
#include <cmath>

namespace {

// Floating-point sums made in another order may differ in the last bits;
// a layout works in 1/64 pixel.
constexpr qreal tolerance = 1.0 / 128;
// A tile is one screen of the editor.
constexpr qreal tileHeight = LayoutPair::ViewportHeight;
// At most ten tiles are rendered per document, spread from top to bottom by compareImages.
constexpr int maxTiles = 10;
// Documents with more blocks are checked at this many evenly spread blocks.
constexpr int maxSampledBlocks = 2000;
constexpr int maxHitRows = 60;
// Caret moves and accessible text visit about this many of the sampled blocks.
constexpr int cursorSampleBlocks = 8;
// Differences of one kind stored in full; the rest are only counted.
constexpr int maxKeptOfAKind = 40;

bool same(qreal a, qreal b)
{
    // 10.003 and 10.01 differ by 0.007, within 1/128 ≈ 0.0078, and count as the same.
    return std::abs(a - b) <= tolerance;
}

bool same(const QRectF &a, const QRectF &b)
{
    return same(a.x(), b.x()) && same(a.y(), b.y()) && same(a.width(), b.width())
           && same(a.height(), b.height());
}

QString text(qreal v)
{
    return QString::number(v, 'f', 2);
}

QString text(const QRectF &r)
{
    return QStringLiteral("(%1, %2 %3x%4)").arg(text(r.x()), text(r.y()), text(r.width()), text(r.height()));
}

QString text(const QPointF &p)
{
    return QStringLiteral("(%1, %2)").arg(text(p.x()), text(p.y()));
}

QString lineText(const QTextLine &line)
{
    return QStringLiteral("chars %1+%2 at %3")
        .arg(line.textStart())
        .arg(line.textLength())
        .arg(text(line.rect()));
}

QString blockName(const QTextBlock &block)
{
    return QStringLiteral("block %1 (position %2)").arg(block.blockNumber()).arg(block.position());
}

QAbstractTextDocumentLayout &layoutOf(const QTextDocument &doc)
{
    // The document must have a layout; the result is dereferenced unchecked.
    return *doc.documentLayout();
}

// Asks for every block in order, which lays out the whole document also in
// a layout that lays out only what is asked for.
void layOutToEnd(QTextDocument &doc)
{
    QAbstractTextDocumentLayout &layout = layoutOf(doc);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        layout.blockBoundingRect(block);
}

QPalette fixedPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x60, 0xc0));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

QAbstractTextDocumentLayout::PaintContext plainContext()
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = fixedPalette();
    return context;
}

QImage render(QTextDocument &doc, const QRectF &tile, QAbstractTextDocumentLayout::PaintContext context)
{
    // The white fill matches the palette's Base, so both documents start from the same background.
    QImage image(tile.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The translation puts the tile's top-left at the image origin; the painter clip and
    // context.clip both keep drawing inside the tile.
    painter.translate(-tile.topLeft());
    painter.setClipRect(tile);
    context.clip = tile;
    layoutOf(doc).draw(&painter, context);
    return image;
}

// The pixels of `tile` that differ from `before` in `doc` as it is drawn
// now and lie in none of the `repainted` rectangles: a bit for each pixel,
// row by row.
QBitArray stalePixels(QTextDocument &doc, const QRectF &tile, const QImage &before,
                      const QList<QRectF> &repainted)
{
    const QImage after = render(doc, tile, plainContext());
    const int width = after.width();
    const int height = after.height();
    // The pixels whose centres the rectangles hold, found a row at a time:
    // testing each pixel against each rectangle takes minutes on a wide
    // document.
    QBitArray covered(qsizetype(width) * height);
    for (const QRectF &rect : repainted) {
        const QRectF r = rect.normalized().translated(-tile.topLeft());
        // A pixel counts when its centre, at index + 0.5, lies in the rectangle. A left edge of
        // 2.3 and a right edge of 5.6 give ceil(1.8) = 2 and floor(5.1) = 5, so pixels 2 to 5. The
        // bounds clamp to the image, and a rectangle that holds no centre gives left > right or
        // top > bottom and marks nothing.
        const int left = int(qBound<qreal>(0, std::ceil(r.left() - 0.5), width));
        const int right = int(qBound<qreal>(-1, std::floor(r.right() - 0.5), width - 1));
        const int top = int(qBound<qreal>(0, std::ceil(r.top() - 0.5), height));
        const int bottom = int(qBound<qreal>(-1, std::floor(r.bottom() - 0.5), height - 1));
        if (left > right)
            continue;
        for (int y = top; y <= bottom; ++y)
            covered.fill(true, qsizetype(y) * width + left, qsizetype(y) * width + right + 1);
    }
    QBitArray stale(covered.size());
    for (int y = 0; y < height; ++y) {
        // Both images come from render with the same tile, so they share size and 32-bit format,
        // and their scan lines can be read as QRgb.
        const auto *b = reinterpret_cast<const QRgb *>(before.constScanLine(y));
        const auto *a = reinterpret_cast<const QRgb *>(after.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const qsizetype i = qsizetype(y) * width + x;
            if (a[x] != b[x] && !covered.testBit(i))
                stale.setBit(i);
        }
    }
    return stale;
}

// The rectangle of the pixels that differ, in the images' coordinates, and
// an image that shows them red over the reference.
QRect differingPixels(const QImage &reference, const QImage &candidate, QImage *diff)
{
    QRect area;
    *diff = reference.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < reference.height(); ++y) {
        const auto *r = reinterpret_cast<const QRgb *>(reference.constScanLine(y));
        const auto *c = reinterpret_cast<const QRgb *>(candidate.constScanLine(y));
        auto *d = reinterpret_cast<QRgb *>(diff->scanLine(y));
        for (int x = 0; x < reference.width(); ++x) {
            if (r[x] != c[x]) {
                area |= QRect(x, y, 1, 1);
                d[x] = qRgb(255, 0, 0);
            } else {
                // Matching pixels are lightened so that the red stands out: black becomes 160 and
                // white stays 255.
                const int grey = 160 + qGray(r[x]) * 95 / 255;
                d[x] = qRgb(grey, grey, grey);
            }
        }
    }
    // An empty QRect when no pixel differs.
    return area;
}

struct Move
{
    const char *name;
    QList<QKeyCombination> keys;
    // Left and Right go by what is shown, which for right-to-left text
    // depends on where lines break; logically they would not depend on the
    // layout at all. Every other move goes as in the editor, logically:
    // Qt's visual Up and Down in a right-to-left paragraph read past the
    // end of the line's insertion points (QTextLine::xToCursor), giving an
    // arbitrary position or a crash.
    Qt::CursorMoveStyle style = Qt::LogicalMoveStyle;
};

const QList<Move> &moves()
{
    // Each sequence starts afresh from the sampled position; multi-key entries test moves that
    // depend on where an earlier move left the caret.
    static const QList<Move> list = {
        {"Down", {Qt::Key_Down}},
        {"Down Down Down", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}},
        {"Up", {Qt::Key_Up}},
        {"Up Up", {Qt::Key_Up, Qt::Key_Up}},
        {"Home", {Qt::Key_Home}},
        {"End", {Qt::Key_End}},
        {"Left", {Qt::Key_Left}, Qt::VisualMoveStyle},
        {"Right", {Qt::Key_Right}, Qt::VisualMoveStyle},
        {"PageDown", {Qt::Key_PageDown}},
        {"PageUp", {Qt::Key_PageUp}},
        {"PageDown PageDown PageUp", {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp}},
        {"Shift+Down Shift+End", {Qt::ShiftModifier | Qt::Key_Down, Qt::ShiftModifier | Qt::Key_End}},
        {"Ctrl+End", {Qt::ControlModifier | Qt::Key_End}},
    };
    return list;
}

struct MoveResult
{
    int position;
    int anchor;
    // The vertical scroll bar's value after the keys.
    int scroll;
    QRect caret;

    bool operator==(const MoveResult &) const = default;
    QString toString() const
    {
        return QStringLiteral("position %1 anchor %2 scroll %3 caret (%4, %5 %6x%7)")
            .arg(position)
            .arg(anchor)
            .arg(scroll)
            .arg(caret.x())
            .arg(caret.y())
            .arg(caret.width())
            .arg(caret.height());
    }
};

MoveResult move(QTextEdit &edit, int position, const Move &move)
{
    // Both scroll bars are reset so both editors start from the same view; otherwise PageDown and
    // the caret rectangle would depend on earlier moves.
    edit.verticalScrollBar()->setValue(0);
    edit.horizontalScrollBar()->setValue(0);
    // The move style applies only for these keys and is set back to logical just after, so it does
    // not leak into later moves or edits.
    edit.document()->setDefaultCursorMoveStyle(move.style);
    QTextCursor cursor(edit.document());
    cursor.setPosition(position);
    edit.setTextCursor(cursor);
    for (const QKeyCombination key : move.keys)
        QTest::keyClick(&edit, key.key(), key.keyboardModifiers());
    const QTextCursor moved = edit.textCursor();
    edit.document()->setDefaultCursorMoveStyle(Qt::LogicalMoveStyle);
    // cursorRect is in viewport coordinates, so it also reflects where the editor scrolled.
    return {moved.position(), moved.anchor(), edit.verticalScrollBar()->value(), edit.cursorRect()};
}

} // namespace

LayoutComparison::LayoutComparison(LayoutPair &pair, QString caseName)
    : m_pair(pair)
    , m_caseName(std::move(caseName))
{
}

void LayoutComparison::compareAll()
{
    // Both documents are laid out completely before any query, so sizes and rectangles cover the
    // whole document even for a layout that works lazily.
    layOutToEnd(m_pair.reference());
    layOutToEnd(m_pair.candidate());
    compareSize();
    compareBlocks();
    compareFrames();
    compareImages();
    compareHits();
    compareCursorMoves();
    compareAccessibleText();
}

bool LayoutComparison::found(Kind kind) const
{
    // m_counts holds every counted difference, including those past the kept limit; excused
    // differences are never counted.
    return m_counts.contains(kind);
}

QString LayoutComparison::report() const
{
    // Any counted kind has at least its first difference kept, so an empty list means nothing was
    // found.
    if (m_differences.isEmpty())
        return {};
    QStringList summary;
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
        summary << QStringLiteral("%1 %2").arg(it.value()).arg(LayoutDifference::kindName(it.key()));
    QStringList lines;
    lines
        << QStringLiteral("%1, width %2: %3").arg(m_caseName).arg(m_pair.width()).arg(summary.join(u", "_qs));
    // The first of each kind, then the next ones in the order found.
    QList<LayoutDifference> shown;
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it) {
        const Kind kind = it.key();
        // find_if always finds a match, since a kind's first difference is counted as 1 and so is
        // kept.
        shown << *std::find_if(m_differences.cbegin(), m_differences.cend(),
                               [kind](const LayoutDifference &d) { return d.kind == kind; });
    }
    for (const LayoutDifference &d : m_differences) {
        // The first of each kind is added before this cap, so with many kinds the list may exceed
        // 16.
        if (shown.size() >= 16)
            break;
        if (!shown.contains(d))
            shown << d;
    }
    for (const LayoutDifference &d : std::as_const(shown))
        lines << QStringLiteral("  ") + d.toString();
    if (!m_savedImage.isEmpty())
        lines << QStringLiteral("  first differing image: %1").arg(m_savedImage);
    return lines.join(u'\n');
}

void LayoutComparison::add(Kind kind, const QString &where, const QString &reference,
                           const QString &candidate)
{
    // The stage, when set, tells which phase of a test found the difference.
    LayoutDifference difference{kind, m_stage.isEmpty() ? where : m_stage + QStringLiteral(": ") + where,
                                reference, candidate};
    if (!AllowedDifferences::reason(m_caseName, difference).isEmpty())
        return;
    // Counted whether or not it is kept, so the summary's totals stay exact.
    if (++m_counts[kind] <= maxKeptOfAKind)
        m_differences << difference;
}

QRectF LayoutComparison::canvas() const
{
    const QSizeF size = layoutOf(m_pair.reference()).documentSize();
    // The width is at least the pair's width, so content drawn past a narrower document width is
    // still rendered, and both sides are rounded up to whole pixels.
    return {0, 0, std::ceil(qMax<qreal>(size.width(), m_pair.width())), std::ceil(size.height())};
}

QList<int> LayoutComparison::sampledBlocks() const
{
    const int count = m_pair.reference().blockCount();
    QList<int> numbers;
    if (count <= maxSampledBlocks) {
        for (int n = 0; n < count; ++n)
            numbers << n;
        return numbers;
    }
    for (int i = 0; i < maxSampledBlocks; ++i)
        numbers << int(qint64(i) * (count - 1) / (maxSampledBlocks - 1));
    return numbers;
}

void LayoutComparison::compareSize()
{
    const QSizeF r = layoutOf(m_pair.reference()).documentSize();
    const QSizeF c = layoutOf(m_pair.candidate()).documentSize();
    if (!same(r.width(), c.width()) || !same(r.height(), c.height()))
        add(Kind::DocumentSize, QStringLiteral("document"), text(QRectF(QPointF(), r)),
            text(QRectF(QPointF(), c)));
    const int rPages = layoutOf(m_pair.reference()).pageCount();
    const int cPages = layoutOf(m_pair.candidate()).pageCount();
    if (rPages != cPages)
        add(Kind::DocumentSize, QStringLiteral("page count"), QString::number(rPages),
            QString::number(cPages));
}

void LayoutComparison::compareBlocks()
{
    QTextDocument &reference = m_pair.reference();
    QTextDocument &candidate = m_pair.candidate();
    for (const int n : sampledBlocks()) {
        // Both documents hold the same content, so the same block number names the same block.
        const QTextBlock rBlock = reference.findBlockByNumber(n);
        const QTextBlock cBlock = candidate.findBlockByNumber(n);
        const QRectF r = layoutOf(reference).blockBoundingRect(rBlock);
        const QRectF c = layoutOf(candidate).blockBoundingRect(cBlock);
        if (!same(r, c))
            add(Kind::BlockRect, blockName(rBlock), text(r), text(c));
        const QTextLayout *rLayout = rBlock.layout();
        const QTextLayout *cLayout = cBlock.layout();
        if (rLayout->lineCount() != cLayout->lineCount()) {
            add(Kind::Lines, blockName(rBlock), QStringLiteral("%1 lines").arg(rLayout->lineCount()),
                QStringLiteral("%1 lines").arg(cLayout->lineCount()));
            // Lines are compared one by one only when their counts agree, and only the first
            // differing line of a block is reported, so one early break does not flood the report.
            continue;
        }
        for (int i = 0; i < rLayout->lineCount(); ++i) {
            const QTextLine rLine = rLayout->lineAt(i);
            const QTextLine cLine = cLayout->lineAt(i);
            if (rLine.textStart() != cLine.textStart() || rLine.textLength() != cLine.textLength()
                || !same(rLine.rect(), cLine.rect())) {
                add(Kind::Lines, QStringLiteral("%1 line %2").arg(blockName(rBlock)).arg(i), lineText(rLine),
                    lineText(cLine));
                break;
            }
        }
    }
}

void LayoutComparison::compareFrames()
{
    // Held in a std::function so that the lambda can call itself. Children are paired by index,
    // and those past the shorter list are not compared.
    const std::function<void(QTextFrame *, QTextFrame *)> walk = [&](QTextFrame *r, QTextFrame *c) {
        const QList<QTextFrame *> rChildren = r->childFrames();
        const QList<QTextFrame *> cChildren = c->childFrames();
        for (qsizetype i = 0; i < rChildren.size() && i < cChildren.size(); ++i) {
            const QRectF rRect = layoutOf(m_pair.reference()).frameBoundingRect(rChildren[i]);
            const QRectF cRect = layoutOf(m_pair.candidate()).frameBoundingRect(cChildren[i]);
            if (!same(rRect, cRect)) {
                add(Kind::FrameRect,
                    QStringLiteral("%1 at position %2")
                        .arg(qobject_cast<QTextTable *>(rChildren[i]) ? QStringLiteral("table")
                                                                      : QStringLiteral("frame"))
                        .arg(rChildren[i]->firstPosition()),
                    text(rRect), text(cRect));
            }
            walk(rChildren[i], cChildren[i]);
        }
    };
    walk(m_pair.reference().rootFrame(), m_pair.candidate().rootFrame());
}

void LayoutComparison::compareImages()
{
    const QRectF all = canvas();
    // At least one tile. With 25 tiles and 10 shown, i * 24 / 9 picks tiles 0, 2, 5, 8, 10, 13,
    // 16, 18, 21 and 24.
    const int tiles = qMax(1, int(std::ceil(all.height() / tileHeight)));
    const int shown = qMin(tiles, maxTiles);
    for (int i = 0; i < shown; ++i) {
        const int tile = shown == 1 ? 0 : int(qint64(i) * (tiles - 1) / (shown - 1));
        const QRectF rect(0, tile * tileHeight, all.width(), tileHeight);
        compareTile(rect, QStringLiteral("tile %1").arg(tile));
    }
}

QRectF LayoutComparison::screenAround(QTextDocument &doc, int position) const
{
    const QRectF block = layoutOf(doc).blockBoundingRect(doc.findBlock(position));
    const qreal width = qMax<qreal>(m_pair.width(), layoutOf(doc).documentSize().width());
    // The screen starts a third of a tile above the block, so the block sits in its upper part; at
    // the top of the document the start is clamped to 0.
    return {0, qMax<qreal>(0, block.top() - tileHeight / 3), std::ceil(width), tileHeight};
}

void LayoutComparison::compareScreenAt(int position)
{
    compareTile(screenAround(m_pair.reference(), position),
                QStringLiteral("screen at position %1").arg(position));
}

void LayoutComparison::checkRepaint(int position, const std::function<void()> &edit)
{
    // The same screen of both, as the reference lays it out.
    const QRectF tile = screenAround(m_pair.reference(), position);
    const std::array docs = {&m_pair.reference(), &m_pair.candidate()};
    std::array<QImage, 2> before;
    // What the text edit repaints: the rectangles asked for, and the
    // blocks asked for as they are laid out at once.
    std::array<QList<QRectF>, 2> repainted;
    // Two per document: update and updateBlock.
    std::array<QMetaObject::Connection, 4> connections;
    for (size_t i = 0; i < docs.size(); ++i) {
        QAbstractTextDocumentLayout &layout = layoutOf(*docs[i]);
        // Both documents are rendered before the edit, as the baseline for the stale pixels.
        before[i] = render(*docs[i], tile, plainContext());
        connections[2 * i] = QObject::connect(&layout, &QAbstractTextDocumentLayout::update,
                                              [&list = repainted[i]](const QRectF &rect) { list << rect; });
        connections[2 * i + 1] = QObject::connect(&layout, &QAbstractTextDocumentLayout::updateBlock,
                                                  [&list = repainted[i], &layout](const QTextBlock &block) {
                                                      // The block's rectangle is taken when the signal
                                                      // arrives, that is as the block is laid out right
                                                      // then.
                                                      list << layout.blockBoundingRect(block);
                                                  });
    }
    edit();
    // The window would paint after the events that the edit posted. Timers
    // stay out: whether one is due would depend on the machine's speed.
    QCoreApplication::sendPostedEvents();
    // Disconnected before the captured lists go out of scope.
    for (const QMetaObject::Connection &connection : connections)
        QObject::disconnect(connection);
    // Pixels that Qt's own layout leaves stale too are no fault of the
    // candidate's: Qt asks for no repaint of what is drawn past the width.
    QBitArray stale = stalePixels(*docs[1], tile, before[1], repainted[1]);
    // Only the candidate's stale pixels at places where the reference leaves none stale remain.
    stale &= ~stalePixels(*docs[0], tile, before[0], repainted[0]);
    QRect area;
    const int width = before[1].width();
    for (qsizetype i = 0; i < stale.size(); ++i) {
        // A bit index maps back to the pixel x = i % width, y = i / width.
        if (stale.testBit(i))
            area |= QRect(int(i % width), int(i / width), 1, 1);
    }
    if (!area.isEmpty()) {
        add(Kind::Repaint,
            QStringLiteral("edit at position %1, pixels %2")
                .arg(position)
                .arg(text(QRectF(area).translated(tile.topLeft()))),
            QStringLiteral("repainted"), QStringLiteral("left as they were"));
    }
}

void LayoutComparison::compareTile(const QRectF &tile, const QString &where)
{
    // A caret and a selection that crosses blocks, placed by the reference.
    QTextDocument &reference = m_pair.reference();
    // The last cursor position; characterCount includes the final paragraph separator.
    const int length = reference.characterCount() - 1;
    // Qt's hit test may give a position past the end.
    const auto hit = [&](qreal x, qreal y) {
        return qBound(0, layoutOf(reference).hitTest(QPointF(x, tile.top() + y), Qt::FuzzyHit), length);
    };
    // The points sit at fixed fractions of the width and tile, at different heights, so the
    // selection usually spans lines or blocks. All positions come from the reference, so both
    // documents get the same caret and selection.
    const int caret = hit(m_pair.width() / 3.0, tileHeight / 4);
    const int from = hit(m_pair.width() / 2.0, tileHeight / 3);
    const int to = hit(m_pair.width() / 4.0, tileHeight * 2 / 3);
    compareRendering(tile, where, [](QTextDocument &) { return plainContext(); });
    compareRendering(tile, where + QStringLiteral(" with caret and selection"), [&](QTextDocument &doc) {
        PaintContext context = plainContext();
        context.cursorPosition = caret;
        QAbstractTextDocumentLayout::Selection selection;
        // Each call builds its cursor on the document being drawn, since a selection cursor must
        // belong to that document.
        selection.cursor = QTextCursor(&doc);
        selection.cursor.setPosition(from);
        selection.cursor.setPosition(to, QTextCursor::KeepAnchor);
        selection.format.setBackground(context.palette.highlight());
        selection.format.setForeground(context.palette.highlightedText());
        context.selections << selection;
        return context;
    });
}

void LayoutComparison::compareRendering(const QRectF &tile, const QString &where, const Side &context)
{
    QTextDocument &reference = m_pair.reference();
    QTextDocument &candidate = m_pair.candidate();
    const QImage r = render(reference, tile, context(reference));
    const QImage c = render(candidate, tile, context(candidate));
    // QImage equality compares size, format and every pixel; only unequal images go through the
    // slower pixel walk.
    if (r == c)
        return;
    QImage diff;
    const QRect pixels = differingPixels(r, c, &diff);
    const QRectF area = QRectF(pixels).translated(tile.topLeft());
    add(Kind::Image, QStringLiteral("%1, pixels %2 in %3").arg(where, text(area), blocksWithin(area)),
        QStringLiteral("see"), QStringLiteral("images"));
    // Only the first differing rendering of a comparison is saved.
    if (m_savedImage.isEmpty())
        saveImages(r, c, diff);
}

QString LayoutComparison::blocksWithin(const QRectF &area) const
{
    QTextDocument &reference = m_pair.reference();
    QStringList numbers;
    // The walk stops after four matching blocks, so the description stays short.
    for (QTextBlock block = reference.begin(); block.isValid() && numbers.size() < 4; block = block.next()) {
        if (layoutOf(reference).blockBoundingRect(block).intersects(area))
            numbers << QString::number(block.blockNumber());
    }
    if (numbers.isEmpty())
        return QStringLiteral("no block");
    return QStringLiteral("blocks ") + numbers.join(QStringLiteral(", "));
}

void LayoutComparison::saveImages(const QImage &reference, const QImage &candidate, const QImage &diff)
{
    const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/layoutdiff-artifacts"));
    dir.mkpath(QStringLiteral("."));
    QString name = QStringLiteral("%1-w%2").arg(m_caseName).arg(m_pair.width());
    // Every character other than letters, digits, dot, underscore and hyphen becomes an
    // underscore, so the case name can serve as a file name.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    const QString base = dir.filePath(name);
    reference.save(base + QStringLiteral("-qt.png"));
    diff.save(base + QStringLiteral("-diff.png"));
    // The report names the candidate image only when it was actually written.
    if (candidate.save(base + QStringLiteral("-candidate.png")))
        m_savedImage = base + QStringLiteral("-candidate.png");
}

void LayoutComparison::compareHits()
{
    QAbstractTextDocumentLayout &reference = layoutOf(m_pair.reference());
    QAbstractTextDocumentLayout &candidate = layoutOf(m_pair.candidate());
    QList<QPointF> points;
    const QRectF all = canvas();
    const qreal width = m_pair.width();
    // The x values include points left of 0 and past the width, which test hits outside the text.
    const QList<qreal> xs = {-5,           0,         2.5,       width / 7, width / 3, width / 2,
                             width * 0.77, width - 1, width + 20};
    // One row per 10 pixels of height, at most 60. A height of 300 gives 31, so rows 0 to 31 at
    // height * row / 31 - 2, each with 9 points; the first row lies just above the top.
    const int rows = qMin(maxHitRows, int(all.height() / 10) + 1);
    for (int row = 0; row <= rows; ++row) {
        for (const qreal x : xs)
            points << QPointF(x, all.height() * row / rows - 2);
    }
    // Both ends of the lines of some blocks, and between their lines.
    const QList<int> blocks = sampledBlocks();
    // The step keeps about 40 of the sampled blocks.
    for (qsizetype i = 0; i < blocks.size(); i += qMax<qsizetype>(1, blocks.size() / 40)) {
        const QTextBlock block = m_pair.reference().findBlockByNumber(blocks[i]);
        const QPointF origin = reference.blockBoundingRect(block).topLeft();
        const QTextLayout *layout = block.layout();
        for (int n = 0; n < qMin(3, layout->lineCount()); ++n) {
            const QRectF line = layout->lineAt(n).rect().translated(origin);
            // Points just outside and just inside both ends of each of the first three lines, and
            // one just below the line.
            points << QPointF(line.left() - 1, line.center().y())
                   << QPointF(line.left() + 1, line.center().y())
                   << QPointF(line.right() - 1, line.center().y())
                   << QPointF(line.right() + 3, line.center().y())
                   << QPointF(line.center().x(), line.bottom() + 0.5);
        }
    }
    for (const QPointF &point : std::as_const(points)) {
        for (const Qt::HitTestAccuracy accuracy : {Qt::FuzzyHit, Qt::ExactHit}) {
            const int r = reference.hitTest(point, accuracy);
            const int c = candidate.hitTest(point, accuracy);
            if (r != c) {
                add(Kind::HitTest,
                    QStringLiteral("hit %1 %2")
                        .arg(text(point), accuracy == Qt::FuzzyHit ? u"fuzzy"_qs : u"exact"_qs),
                    QString::number(r), QString::number(c));
            }
        }
    }
}

void LayoutComparison::compareCursorMoves()
{
    QTextDocument &reference = m_pair.reference();
    QList<int> positions;
    const QList<int> blocks = sampledBlocks();
    // The integer step gives 8 to 15 blocks: 20 sampled blocks give a step of 2 and 10 blocks.
    const int step = qMax<int>(1, int(blocks.size()) / cursorSampleBlocks);
    for (qsizetype i = 0; i < blocks.size(); i += step) {
        const QTextBlock block = reference.findBlockByNumber(blocks[i]);
        // The start and the middle of each chosen block, plus the end of the document.
        positions << block.position() << block.position() + (block.length() - 1) / 2;
    }
    positions << reference.characterCount() - 1;
    for (const int position : std::as_const(positions)) {
        for (const Move &m : moves()) {
            const MoveResult r = move(m_pair.referenceEdit(), position, m);
            const MoveResult c = move(m_pair.candidateEdit(), position, m);
            // The defaulted == compares position, anchor, scroll and caret together.
            if (!(r == c)) {
                add(Kind::CursorMove,
                    QStringLiteral("%1 from position %2").arg(QLatin1String(m.name)).arg(position),
                    r.toString(), c.toString());
            }
        }
    }
}

void LayoutComparison::compareAccessibleText()
{
    QTextEdit &referenceEdit = m_pair.referenceEdit();
    QTextEdit &candidateEdit = m_pair.candidateEdit();
    QAccessibleTextInterface *reference =
        QAccessible::queryAccessibleInterface(&referenceEdit)->textInterface();
    QAccessibleTextInterface *candidate =
        QAccessible::queryAccessibleInterface(&candidateEdit)->textInterface();
    const QList<int> blocks = sampledBlocks();
    const int step = qMax<int>(1, int(blocks.size()) / cursorSampleBlocks);
    const int end = m_pair.reference().characterCount() - 1;
    // The reference viewport's size serves both editors, which assumes that both are the same
    // size.
    const QSize viewport = referenceEdit.viewport()->size();
    const QList<QPoint> points = {
        {3, 3}, {viewport.width() / 2, viewport.height() / 3}, {viewport.width() - 3, viewport.height() - 3}};
    for (qsizetype i = 0; i < blocks.size(); i += step) {
        const int position = m_pair.reference().findBlockByNumber(blocks[i]).position();
        // A screen that shows the position: the same one in both when the
        // caret moves agree.
        for (QTextEdit *edit : {&referenceEdit, &candidateEdit}) {
            QTextCursor cursor(edit->document());
            cursor.setPosition(position);
            edit->verticalScrollBar()->setValue(0);
            edit->setTextCursor(cursor);
        }
        // Global origins are subtracted so that rectangles compare in viewport coordinates,
        // independent of where each window sits.
        const QPoint referenceOrigin = referenceEdit.viewport()->mapToGlobal(QPoint());
        const QPoint candidateOrigin = candidateEdit.viewport()->mapToGlobal(QPoint());
        // The end of the document holds no character: Qt's accessible
        // text warns there and gives nothing.
        if (position < end) {
            const QRect r = reference->characterRect(position).translated(-referenceOrigin);
            const QRect c = candidate->characterRect(position).translated(-candidateOrigin);
            if (r != c) {
                add(Kind::AccessibleText, QStringLiteral("character rect at position %1").arg(position),
                    text(QRectF(r)), text(QRectF(c)));
            }
        }
        for (const QPoint &point : points) {
            // offsetAtPoint takes screen coordinates, hence the origin is added back.
            const int rOffset = reference->offsetAtPoint(referenceOrigin + point);
            const int cOffset = candidate->offsetAtPoint(candidateOrigin + point);
            if (rOffset != cOffset) {
                add(Kind::AccessibleText,
                    QStringLiteral("offset at (%1, %2) showing position %3")
                        .arg(point.x())
                        .arg(point.y())
                        .arg(position),
                    QString::number(rOffset), QString::number(cOffset));
            }
        }
    }
}
