#include "editor/EmbeddedContent.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <utility>
#include <vector>

namespace {

bool isDataUrl(const QUrl &name)
{
    return name.scheme().compare(u"data", Qt::CaseInsensitive) == 0;
}

// The picture a data: URL carries; a null image when it is none, or when it
// is larger than the limits (a small compressed file can unpack to
// gigabytes).
QImage dataUrlPicture(const QUrl &name)
{
    if (!isDataUrl(name))
        return {};
    const QString path = name.path(QUrl::FullyEncoded);
    if (path.size() > EmbeddedContent::MaxDataUrlLength)
        return {};
    const qsizetype comma = path.indexOf(u',');
    if (comma < 0)
        return {};
    const QByteArray payload = QByteArray::fromPercentEncoding(path.mid(comma + 1).toLatin1());
    QByteArray bytes = path.left(comma).endsWith(u";base64", Qt::CaseInsensitive)
                           ? QByteArray::fromBase64(payload)
                           : payload;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > EmbeddedContent::MaxPicturePixels)
        return {};
    return reader.read();
}

QImage pictureOf(const QVariant &resource)
{
    if (resource.userType() == QMetaType::QImage)
        return resource.value<QImage>();
    if (resource.userType() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    return {};
}

// Whether the picture named `name` may stay in content bound for `target`:
// it is carried by a data: URL (and is then added to `target`), or `target`
// holds it already.
bool keepPicture(const QString &name, QTextDocument &target)
{
    const QUrl url(name);
    if (isDataUrl(url)) {
        const QImage picture = dataUrlPicture(url);
        if (picture.isNull())
            return false;
        target.addResource(QTextDocument::ImageResource, url, picture);
        return true;
    }
    return !pictureOf(target.resource(QTextDocument::ImageResource, url)).isNull();
}

// A document that reads no resource by name; left to itself, a document
// reads a name as a file.
class ContentDocument : public QTextDocument
{
protected:
    QVariant loadResource(int, const QUrl &name) override { return EmbeddedContent::resource(name); }
};

// Removes from `doc` the pictures that `target` may not take.
void dropForeignPictures(QTextDocument &doc, QTextDocument &target)
{
    std::vector<std::pair<int, int>> dropped;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat() && !keepPicture(format.toImageFormat().name(), target))
                dropped.emplace_back(fragment.position(), fragment.length());
        }
    }
    QTextCursor cursor(&doc);
    for (auto range = dropped.rbegin(); range != dropped.rend(); ++range) {
        cursor.setPosition(range->first);
        cursor.setPosition(range->first + range->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

} // namespace

std::optional<QTextDocumentFragment> EmbeddedContent::fromMimeData(const QMimeData *source, bool richText,
                                                                   QTextDocument &target)
{
    // Data with no formats at all makes Qt's own insertion crash.
    if (!source || source->formats().isEmpty())
        return std::nullopt;
    if (richText && source->hasHtml()) {
        ContentDocument content;
        QTextCursor(&content).insertFragment(QTextDocumentFragment::fromHtml(source->html(), &content));
        dropForeignPictures(content, target);
        return QTextDocumentFragment(&content);
    }
    if (source->hasText())
        return QTextDocumentFragment::fromPlainText(source->text());
    return std::nullopt;
}

QVariant EmbeddedContent::resource(const QUrl &name)
{
    return dataUrlPicture(name);
}
