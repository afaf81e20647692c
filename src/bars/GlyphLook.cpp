#include "bars/GlyphLook.h"

#include "framework/TImageList.h"

#include <QPainter>

void GlyphLook::draw(QPainter &painter, const TImageList &images, int index, QPoint at, bool enabled)
{
    painter.drawPixmap(at, images.pixmap(index, enabled));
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
