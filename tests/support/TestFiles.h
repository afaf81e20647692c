#pragma once

#include <QByteArray>
#include <QString>

// Files a test writes and reads back.
namespace TestFiles {

// Creates or replaces `path` with `bytes`; false, with a warning that says
// why, when that failed.
[[nodiscard]] bool write(const QString &path, const QByteArray &bytes);
// What `path` holds, or "<unreadable>" when it cannot be read (missing
// included), so that an empty file and no file never compare equal.
QByteArray read(const QString &path);

} // namespace TestFiles
