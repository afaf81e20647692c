/*
 * Thin QFile helpers for tests: write counts a short write as a failure and warns with QFile's
 * reason, and read returns a marker in place of content when the file cannot be opened.
 */
#include "TestFiles.h"

#include <QDebug>
#include <QFile>

namespace TestFiles {

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qWarning().noquote() << "Cannot write" << path << ":" << file.errorString();
        return false;
    }
    return true;
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("<unreadable>");
}

} // namespace TestFiles
