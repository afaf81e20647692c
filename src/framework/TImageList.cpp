#include "framework/TImageList.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace {

QImage masked(const QImage &source)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qAlpha(p) >= 128 ? qRgba(qRed(p), qGreen(p), qBlue(p), 255) : 0;
        }
    }
    return image;
}

QImage silhouette(const QImage &mask, QColor colour)
{
    QImage shape(mask.size(), QImage::Format_ARGB32);
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x)
            shape.setPixel(x, y, qAlpha(mask.pixel(x, y)) ? colour.rgb() : 0);
    }
    return shape;
}

} // namespace

TImageList::TImageList(QObject *owner)
    : QObject(owner)
{
}

void TImageList::add(const QImage &image)
{
    const QImage glyph = masked(image.scaled(width(), height()));
    const QPalette palette = QApplication::palette();
    QImage disabled(glyph.size(), QImage::Format_ARGB32);
    disabled.fill(Qt::transparent);
    QPainter painter(&disabled);
    painter.drawImage(1, 1, silhouette(glyph, palette.color(QPalette::Light)));
    painter.drawImage(0, 0, silhouette(glyph, palette.color(QPalette::Dark)));
    painter.end();
    m_normal.append(QPixmap::fromImage(glyph));
    m_disabled.append(QPixmap::fromImage(disabled));
}

QPixmap TImageList::pixmap(int index, bool enabled) const
{
    if (index < 0 || index >= count())
        return {};
    return enabled ? m_normal.at(index) : m_disabled.at(index);
}

void TImageList::draw(QPainter &painter, int x, int y, int index, bool enabled) const
{
    const QPixmap glyph = pixmap(index, enabled);
    if (!glyph.isNull())
        painter.drawPixmap(x, y, glyph);
}
