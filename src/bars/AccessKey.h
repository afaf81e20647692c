#pragma once

#include <QChar>
#include <QString>

// The access key of a caption: the character after a single "&".
class AccessKey
{
public:
    // The key, or a null character when the caption has none.
    static QChar of(const QString &caption);
    // Whether `text`, typed as a key, is the caption's access key; compared
    // without case.
    static bool matches(const QString &caption, const QString &text);
};
