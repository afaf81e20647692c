/*
 * Builds the default schedule as text, one "index=value" line per array entry ending in CRLF. The
 * constructor then parses that text back into rows of a name and an integer.
 */
#include "layoutstore/PrioritySchedule.h"

#include <QStringList>

namespace {

QString defaultText()
{
    static const int sessions[] = {3,  3,  6,  9,  12, 12, 17, 17, 17, 23, 23, 23, 23,
                                   23, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31};
    QString text;
    int usage = 0;
    for (int m : sessions)
        text += QString::number(usage++) + QLatin1Char('=') + QString::number(m) + QLatin1String("\r\n");
    return text;
}

} // namespace

PrioritySchedule::PrioritySchedule()
    : m_text(defaultText())
{
    const QStringList lines = m_text.split(QLatin1String("\r\n"), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Each line splits at its first '=': "2=6" gives the row {"2", 6}.
        m_rows.append({line.left(equals), line.mid(equals + 1).toInt()});
    }
}
