#include "resources/Glyphs.h"

#include "framework/TImageList.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace Glyphs {

void addTo(TImageList &list)
{
    static const char *const files[] = {
        "0-cut", "1-copy", "2-paste", "3-undo", "4-delete", "5-open", "6-save", "7-exit",
    };
    for (const char *file : files) {
        QSvgRenderer renderer(QStringLiteral(":/glyphs/%1.svg").arg(QLatin1String(file)));
        QImage image(list.width(), list.height(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        list.add(image);
    }
}

} // namespace Glyphs
