/*
 * Finds a caption's access key after a single ampersand and matches typed text against it,
 * case-insensitively.
 */
#include "bars/AccessKey.h"

QChar AccessKey::of(const QString &caption)
{
    // Stops one short of the end, so a trailing "&" gives no key. "&&File" skips both marks and
    // has no key, while "&&&File" gives 'F'.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        // "&&" is a literal ampersand.
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1);
        ++i;
    }
    return {};
}

bool AccessKey::matches(const QString &caption, const QString &text)
{
    const QChar key = of(caption);
    return !key.isNull() && text.size() == 1 && text.at(0).toUpper() == key.toUpper();
}

int AccessKey::find(const QStringList &captions, const QString &text, const QString &latinText)
{
    // All captions are tried with the typed text before any with the Latin text. A typed match
    // later in the list therefore beats an earlier Latin match.
    for (const QString &typed : {text, latinText}) {
        for (qsizetype i = 0; i < captions.size(); ++i) {
            if (matches(captions.at(i), typed))
                return int(i);
        }
    }
    return -1;
}
