#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The access key of a caption: the character after a single "&".
class AccessKey
{
public:
    // The key, or a null character when the caption has none.
    static QChar of(const QString &caption);
    // Whether `text`, typed as a key, is the caption's access key; compared
    // without case.
    static bool matches(const QString &caption, const QString &text);
    // The first of `captions` whose access key is the typed character; when
    // none is, the first whose access key is the same key's character in a
    // Latin layout (what a Latin caption needs under another layout); -1
    // when none matches either.
    static int find(const QStringList &captions, const QString &text, const QString &latinText);
};
