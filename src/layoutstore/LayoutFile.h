#pragma once

#include <QByteArray>
#include <QString>

// The file operations of the layout file.
class LayoutFile
{
public:
    // Whether a regular file stands at `path`; a directory of that name is
    // none.
    static bool exists(const QString &path);
    // The whole file, or the first bytes past what a layout may hold. Throws
    // when the file cannot be opened.
    static QByteArray read(const QString &path);
    // False when what stands at `path` is no layout file: "1.txt" is a
    // common name, and a user's own file of that name is never overwritten.
    static bool mayReplace(const QString &path);
    // Replaces the file at `path` with `data` through SafeSave: a failure
    // part-way leaves the previous file whole, and the file keeps its owner
    // and mode. False when the file could not be created; a later failure is
    // not reported.
    static bool write(const QString &path, const QByteArray &data);
};
