/*
 * Sizes and paints the image objects of a document from its resources, falling back to a
 * placeholder image when the resource cannot be read. Sizes come from the format's width and
 * height, with a missing side taken from the image. They are then scaled from screen resolution to
 * the layout's paint device, if it has one. On the application's thread images are drawn as
 * pixmaps, and elsewhere as images.
 */
#include "textlayout/ImageHandler.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTextDocument>
#include <QThread>
#include <QUrl>

namespace {

QUrl resourceName(const QTextImageFormat &format)
{
    QString name = format.name();
    // A name of the form ":/..." becomes a "qrc:/..." URL, the form under which the document looks
    // up compiled-in resources.
    if (name.startsWith(QLatin1String(":/")))
        name.prepend(QLatin1String("qrc"));
    return QUrl(name);
}

// The picture the document holds under the format's name, or the
// placeholder the document's own layout shows for one it cannot find.
QImage picture(QTextDocument *doc, const QTextImageFormat &format)
{
    const QVariant data = doc->resource(QTextDocument::ImageResource, resourceName(format));
    QImage image;
    // A resource may be stored as an image, a pixmap or raw encoded bytes. Anything else, or bytes
    // that fail to decode, leaves the image null and brings the placeholder.
    if (data.userType() == QMetaType::QImage)
        image = data.value<QImage>();
    else if (data.userType() == QMetaType::QPixmap)
        image = data.value<QPixmap>().toImage();
    else if (data.userType() == QMetaType::QByteArray)
        image.loadFromData(data.toByteArray());
    if (image.isNull())
        image = QImage(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
    return image;
}

// Pixmaps are drawn on the window's thread, images on another.
bool onGuiThread()
{
    // Without an application instance there is no window thread, so this reports false and images
    // are used.
    return QCoreApplication::instance() && QCoreApplication::instance()->thread() == QThread::currentThread();
}

} // namespace

ImageHandler::ImageHandler(QObject *parent)
    : QObject(parent)
{
}

QSizeF ImageHandler::intrinsicSize(QTextDocument *doc, int, const QTextFormat &format)
{
    const QTextImageFormat image = format.toImageFormat();
    const bool hasWidth = image.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = image.hasProperty(QTextFormat::ImageHeight);
    const int width = qRound(image.width());
    const int height = qRound(image.height());
    QSize size(width, height);
    QImage data;
    if (!hasWidth || !hasHeight) {
        data = picture(doc, image);
        // The natural size is in device-independent pixels, so a high-DPI image reports its
        // logical size.
        const int w = int(data.width() / data.devicePixelRatio());
        const int h = int(data.height() / data.devicePixelRatio());
        // A picture sized on one side keeps its proportions, but only as a
        // pixmap, the way it is drawn on the window's thread.
        const bool pixmap = onGuiThread();
        if (!hasWidth)
            size.setWidth(hasHeight && pixmap ? qRound(height * (w / qreal(h))) : w);
        if (!hasHeight)
            size.setHeight(hasWidth && pixmap ? qRound(width * (h / qreal(w))) : h);
    }
    if (const QPaintDevice *device = doc->documentLayout()->paintDevice()) {
        if (data.isNull())
            data = picture(doc, image);
        if (!data.isNull()) {
            const QScreen *screen = QGuiApplication::primaryScreen();
            // The screen resolution is found the same way as in LayoutContext: 96 when forced,
            // otherwise the primary screen's, and 100 without a screen.
            const int dpi = QCoreApplication::testAttribute(Qt::AA_Use96Dpi) ? 96
                            : screen ? qRound(screen->logicalDotsPerInchY())
                                     : 100;
            // On a 1200 dpi printer against a 96 dpi screen, the size grows by a factor of 12.5,
            // so the picture keeps its size on paper.
            size *= qreal(device->logicalDpiY()) / qreal(dpi);
        }
    }
    return size;
}

void ImageHandler::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int,
                              const QTextFormat &format)
{
    const QImage image = picture(doc, format.toImageFormat());
    if (onGuiThread()) {
        const QPixmap pixmap = QPixmap::fromImage(image);
        // The whole image is scaled into rect, whatever its own size.
        painter->drawPixmap(rect, pixmap, pixmap.rect());
    } else {
        painter->drawImage(rect, image, image.rect());
    }
}
