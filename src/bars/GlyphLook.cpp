#include "bars/GlyphLook.h"

#include "framework/TImageList.h"

#include <QPainter>

void GlyphLook::draw(QPainter &painter, const TImageList &images, int index, QPoint at)
{
    painter.drawPixmap(at, images.pixmap(index));
}

void GlyphLook::drawDisabled(QPainter &painter, const TImageList &images, int index, QPoint at,
                             const QColor &colour)
{
    QPixmap shape = images.pixmap(index);
    if (shape.isNull())
        return;
    {
        QPainter fill(&shape);
        fill.setCompositionMode(QPainter::CompositionMode_SourceIn);
        fill.fillRect(shape.rect(), colour);
    }
    painter.drawPixmap(at, shape);
}

void GlyphLook::drawLifted(QPainter &painter, const TImageList &images, int index, QPoint at)
{
    const QPixmap glyph = images.pixmap(index);
    if (glyph.isNull())
        return;
    QPixmap darker = glyph;
    {
        QPainter shade(&darker);
        shade.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        shade.fillRect(darker.rect(), QColor(0, 0, 0, 110));
    }
    painter.drawPixmap(at, darker);
    painter.drawPixmap(at - QPoint(1, 1), glyph);
}
