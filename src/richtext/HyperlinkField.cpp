/*
 * Gets a link's target from a HYPERLINK field instruction. It first splits the instruction into
 * words at spaces; double quotes group spaces into one word, and inside quotes a backslash takes
 * the next character as it is. It then takes the first bare word after the keyword as the target,
 * and appends any \l anchor after a '#'. For example, HYPERLINK "a b" \l "x" gives "a b#x".
 */
#include "richtext/HyperlinkField.h"

#include <QStringList>

namespace richtext {

QString hyperlinkTarget(const QString &instruction)
{
    // HYPERLINK "target" \l "anchor" \o "tip", quoted or bare.
    QStringList parts;
    QString current;
    bool quoted = false;
    // This marks a word that had quotes, so that "" still makes an empty word.
    bool any = false;
    for (qsizetype i = 0; i < instruction.size(); ++i) {
        const QChar c = instruction.at(i);
        if (quoted) {
            if (c == u'\\' && i + 1 < instruction.size()) {
                current += instruction.at(++i);
            } else if (c == u'"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c.isSpace()) {
            if (any || !current.isEmpty())
                parts.append(current);
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    if (any || !current.isEmpty())
        parts.append(current);
    // Anything but the HYPERLINK keyword as the first word gives an empty string.
    if (parts.isEmpty() || parts.first().compare(u"HYPERLINK", Qt::CaseInsensitive) != 0)
        return {};
    QString target;
    QString anchor;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString &p = parts.at(i);
        if (p.startsWith(u'\\')) {
            if (p.compare(u"\\l", Qt::CaseInsensitive) == 0 && i + 1 < parts.size())
                anchor = parts.at(++i);
            else if (p.size() == 2 && QStringView(u"otm").contains(p.at(1).toLower()) && i + 1 < parts.size())
                ++i;
        } else if (target.isEmpty()) {
            target = p;
        }
    }
    if (!anchor.isEmpty())
        target += u'#' + anchor;
    return target;
}

} // namespace richtext
