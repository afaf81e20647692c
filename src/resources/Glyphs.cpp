/*
 * Registers one lazily drawn glyph per SVG file with an image list, in the order of the files
 * array.
 */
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
        // Read and drawn only when the glyph is first shown.
        list.add([file](QSize pixels) {
            // file points into a static array, so the captured pointer stays valid whenever the
            // glyph is drawn.
            QSvgRenderer renderer(QStringLiteral(":/glyphs/%1.svg").arg(QLatin1String(file)));
            QImage image(pixels, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
            painter.end();
            return image;
        });
    }
}

} // namespace Glyphs
