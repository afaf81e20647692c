/*
 * Turns an error code into its message text, trimming trailing full stops, spaces and control
 * characters; NotRegularFile gets fixed text.
 */
#include "files/SystemError.h"

#include <cstring>

QString SystemError::text(int error)
{
    if (error == NotRegularFile)
        return QStringLiteral("Not a regular file");
    QString text = QString::fromLocal8Bit(std::strerror(error));
    while (!text.isEmpty()
           && (text.back() == u'.' || text.back() == u' ' || text.back().category() == QChar::Other_Control))
        text.chop(1);
    return text;
}
