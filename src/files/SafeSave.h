#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Replaces a file so that it holds either all of its old content or all of
// the new: the new content is written to a file beside it, flushed, and
// renamed over the old one, whose owner, group and mode it takes. Through a
// link, the file the link names is replaced and the link stays. A pipe,
// device or socket of that name, or a link to one, is refused: renaming over
// it would put a regular file in its place.
class SafeSave
{
public:
    enum class Outcome {
        Saved,
        // The file cannot be created or replaced; nothing was changed.
        NotCreated,
        // Writing or flushing failed part-way; the old file is as it was.
        NotWritten,
    };

    struct Result
    {
        Outcome outcome = Outcome::Saved;
        // The system's reason when the file was not saved.
        QString reason;
    };

    // Saves what `content` makes at `path`. `content` runs only once the
    // file is known to be creatable, so that a doomed save makes nothing.
    static Result write(const QString &path, const std::function<QByteArray()> &content);
};
