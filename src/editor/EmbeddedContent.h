#pragma once

#include <QTextDocumentFragment>
#include <QVariant>

#include <optional>

class QMimeData;
class QTextDocument;
class QUrl;

// What enters the editing area from the clipboard or a drop, limited to what
// the data carries itself. Pictures come only from the data (a data: URL) or
// from the document that receives them; a picture, style sheet or background
// named by a file, device or network address is never read.
class EmbeddedContent
{
public:
    // Largest data: URL read, in characters, and largest picture taken from
    // one, in pixels.
    static constexpr qsizetype MaxDataUrlLength = qsizetype(16) * 1024 * 1024;
    static constexpr qint64 MaxPicturePixels = qint64(4096) * 4096;

    // The content to insert into `target`, or nothing when the data holds
    // nothing usable. Pictures carried as data: URLs are added to `target`
    // as its resources; other named pictures are left out unless `target`
    // holds them. `target` must load resources through resource() below.
    static std::optional<QTextDocumentFragment> fromMimeData(const QMimeData *source, bool richText,
                                                             QTextDocument &target);

    // The resource behind `name` for a document's loadResource(): the
    // picture of a data: URL within the limits, an empty picture otherwise.
    static QVariant resource(const QUrl &name);
};
