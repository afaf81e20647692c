#pragma once

#include <QList>
#include <QString>

// The schedule of the usage test: rows "N=M", a usage count N and the number
// of sessions M an item with up to N uses stays recently used.
class PrioritySchedule
{
public:
    struct Row
    {
        QString usage;
        int sessions = 0;
    };

    // The default schedule, parsed once: M is kept as a number with its row.
    PrioritySchedule();

    // Rows ended by CR LF.
    QString text() const { return m_text; }
    const QList<Row> &rows() const { return m_rows; }

private:
    QString m_text;
    QList<Row> m_rows;
};
