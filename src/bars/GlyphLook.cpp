/*
 * Draws a glyph from an image list, taken at the painter's device pixel ratio, in three looks:
 * plain with an optional halo, a flat silhouette when disabled, and lifted when hot. Every
 * recolouring paints on a copy of the pixmap.
 */
#include "bars/GlyphLook.h"

#include "framework/TImageList.h"

#include <QPainter>

namespace {

qreal ratioOf(const QPainter &painter)
{
    // A painter without a device counts as ratio 1.
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

} // namespace

void GlyphLook::draw(QPainter &painter, const TImageList &images, int index, QPoint at, const QColor &halo)
{
    const QPixmap glyph = images.pixmap(index, true, ratioOf(painter));
    if (glyph.isNull())
        return;
    if (halo.isValid()) {
        QPixmap outline = glyph;
        {
            QPainter shape(&outline);
            // SourceIn keeps the glyph's alpha and takes the fill's colour, giving a solid
            // silhouette.
            shape.setCompositionMode(QPainter::CompositionMode_SourceIn);
            // The fill rectangle is in device-independent units because painting on a pixmap with
            // a ratio above 1 is scaled by that ratio.
            shape.fillRect(QRect(QPoint(), outline.deviceIndependentSize().toSize()), halo);
        }
        // Eight copies, one per neighbouring offset, leave a one-pixel ring once the glyph is
        // drawn over them last.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx || dy)
                    painter.drawPixmap(at + QPoint(dx, dy), outline);
            }
        }
    }
    painter.drawPixmap(at, glyph);
}

void GlyphLook::drawDisabled(QPainter &painter, const TImageList &images, int index, QPoint at,
                             const QColor &colour)
{
    QPixmap shape = images.pixmap(index, true, ratioOf(painter));
    if (shape.isNull())
        return;
    {
        QPainter fill(&shape);
        fill.setCompositionMode(QPainter::CompositionMode_SourceIn);
        fill.fillRect(QRect(QPoint(), shape.deviceIndependentSize().toSize()), colour);
    }
    painter.drawPixmap(at, shape);
}

void GlyphLook::drawLifted(QPainter &painter, const TImageList &images, int index, QPoint at)
{
    const QPixmap glyph = images.pixmap(index, true, ratioOf(painter));
    if (glyph.isNull())
        return;
    QPixmap darker = glyph;
    {
        QPainter shade(&darker);
        // SourceAtop darkens only where the glyph has alpha, so its transparent parts stay clear.
        shade.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        shade.fillRect(QRect(QPoint(), darker.deviceIndependentSize().toSize()), QColor(0, 0, 0, 110));
    }
    painter.drawPixmap(at, darker);
    // Drawn one pixel up and left, the glyph leaves the darker copy showing as a shadow at its
    // lower right.
    painter.drawPixmap(at - QPoint(1, 1), glyph);
}
