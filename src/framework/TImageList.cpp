/*
 * Keeps glyph sources, each with a cache of pixmaps, one entry per device pixel ratio. pixmap
 * checks its arguments and asks drawnAt, which returns a cached pair or renders the source at that
 * ratio, cuts it to a hard mask and builds the disabled look from two silhouettes.
 */
#include "framework/TImageList.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

QImage masked(const QImage &source)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            // Alpha 128 and above becomes fully opaque with its colour kept; anything lower is
            // cleared, so alpha 127 drops out.
            line[x] = qAlpha(p) >= 128 ? qRgba(qRed(p), qGreen(p), qBlue(p), 255) : 0;
        }
    }
    return image;
}

QImage silhouette(const QImage &mask, QColor colour)
{
    QImage shape(mask.size(), QImage::Format_ARGB32);
    for (int y = 0; y < mask.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(shape.scanLine(y));
        for (int x = 0; x < mask.width(); ++x)
            out[x] = qAlpha(in[x]) ? colour.rgb() : 0;
    }
    return shape;
}

} // namespace

TImageList::TImageList(QObject *owner)
    : QObject(owner)
{
}

TImageList::~TImageList() = default;

void TImageList::add(Source source)
{
    m_glyphs.append({std::move(source), {}});
}

void TImageList::add(const QImage &image)
{
    // The image is held by the source and stretched to each requested size, ignoring its aspect
    // ratio.
    add([image](QSize pixels) { return image.scaled(pixels); });
}

const TImageList::Drawn &TImageList::drawnAt(int index, qreal ratio) const
{
    Glyph &glyph = m_glyphs[index];
    for (const Drawn &drawn : std::as_const(glyph.drawn)) {
        if (qFuzzyCompare(drawn.ratio, ratio))
            return drawn;
    }
    // Ratio 1.25 gives 20 x 20 device pixels; the source's result is scaled again in case it
    // returns another size.
    const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
    const QImage shape = masked(glyph.source(pixels).scaled(pixels));
    const QPalette palette = QApplication::palette();
    QImage disabled(pixels, QImage::Format_ARGB32);
    disabled.fill(Qt::transparent);
    QPainter painter(&disabled);
    // One logical pixel right and down.
    const int offset = std::max(1, qRound(ratio));
    painter.drawImage(offset, offset, silhouette(shape, palette.color(QPalette::Light)));
    painter.drawImage(0, 0, silhouette(shape, palette.color(QPalette::Dark)));
    painter.end();

    Drawn drawn{ratio, QPixmap::fromImage(shape), QPixmap::fromImage(disabled)};
    drawn.normal.setDevicePixelRatio(ratio);
    drawn.disabled.setDevicePixelRatio(ratio);
    glyph.drawn.append(std::move(drawn));
    // The reference points into the cache; pixmap copies from it before any later call appends.
    return glyph.drawn.constLast();
}

QPixmap TImageList::pixmap(int index, bool enabled, qreal ratio) const
{
    // !(ratio > 0) also rejects NaN.
    if (index < 0 || index >= count() || !(ratio > 0))
        return {};
    const Drawn &drawn = drawnAt(index, ratio);
    return enabled ? drawn.normal : drawn.disabled;
}

void TImageList::draw(QPainter &painter, int x, int y, int index, bool enabled) const
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap glyph = pixmap(index, enabled, ratio);
    if (!glyph.isNull())
        painter.drawPixmap(x, y, glyph);
}
