#include "richtext/DocumentText.h"

#include "richtext/ListLabel.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace richtext {

QString documentText(const QTextDocument &doc)
{
    QString out;
    out.reserve(doc.characterCount() + 16);
    // Items are counted here: asking a list for an item's number counts the
    // items before it on every call.
    QHash<const QTextList *, int> items;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block != doc.begin())
            out += u'\n';
        if (const QTextList *list = block.textList()) {
            const QTextListFormat format = list->format();
            out += QString(qMax(0, format.indent() - 1), u'\t');
            out += listLabel(format, ++items[list]);
            out += u'\t';
        }
        const QString text = block.text();
        for (const QChar c : text) {
            switch (c.unicode()) {
            case QChar::ObjectReplacementCharacter: break;
            case QChar::LineSeparator: out += u'\n'; break;
            case QChar::Nbsp: out += u' '; break;
            default: out += c; break;
            }
        }
    }
    return out;
}

} // namespace richtext
