/*
 * Opens, checks and writes the layout file on disk. read stops one byte past
 * LayoutReader::maxSize, mayReplace refuses to overwrite a file that is not a layout, and write
 * hands the bytes to SafeSave.
 */
#include "layoutstore/LayoutFile.h"

#include "files/SafeSave.h"
#include "framework/FileOpenError.h"
#include "layoutstore/LayoutReader.h"

#include <QFile>
#include <QFileInfo>

bool LayoutFile::exists(const QString &path)
{
    // Only a regular file: opening a pipe or a device of that name would
    // wait or read forever.
    return QFileInfo(path).isFile();
}

QByteArray LayoutFile::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileOpenError(QFileInfo(path).absoluteFilePath(), file.errorString());
    // One byte beyond maxSize is enough for LayoutReader::read to see an oversized file and reject
    // it, without loading all of it.
    return file.read(LayoutReader::maxSize + 1);
}

bool LayoutFile::mayReplace(const QString &path)
{
    const QFileInfo info(path);
    // Nothing at all stands there, not even a dangling link, so the file may be created.
    if (!info.exists() && !info.isSymLink())
        return true;
    if (!info.isFile())
        return false;
    QFile file(path);
    // A regular file counts as a layout only when it can be opened and its first four bytes are
    // "TPF0"; an unreadable file is kept.
    return file.open(QIODevice::ReadOnly) && file.read(4) == "TPF0";
}

bool LayoutFile::write(const QString &path, const QByteArray &data)
{
    return SafeSave::write(path, [&data] { return data; }).outcome != SafeSave::Outcome::NotCreated;
}
