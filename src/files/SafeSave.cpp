#include "files/SafeSave.h"

#include "files/SystemError.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why `path` cannot be created or replaced, or nothing when it can. Checked
// before writing starts because the save file only finds out after it wrote
// everything to a temporary file, and with a text of its own.
std::optional<int> createProblem(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info
    {};
    if (::stat(native.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? EISDIR : SystemError::NotRegularFile;
    // Opening for writing without emptying tests an existing file (through
    // any link) and leaves it as it is; no reader is waited for on a pipe.
    const int fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return std::nullopt;
    }
    if (errno != ENOENT)
        return errno;
    // A new file: its folder must exist and take it.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return errno;
    return std::nullopt;
}

// Gives the new file the owner, group and mode of the one it replaces, as
// far as the system lets this process (root may keep any owner, others
// their own groups).
void takeOwnership(int fd, const QString &replaced)
{
    struct stat info
    {};
    if (::stat(QFile::encodeName(replaced).constData(), &info) != 0)
        return;
    if (::fchown(fd, info.st_uid, info.st_gid) != 0 && ::fchown(fd, uid_t(-1), info.st_gid) != 0)
        return;
    // A change of owner clears the set-user and set-group bits.
    ::fchmod(fd, info.st_mode & 07777);
}

// Flushes the folder that holds `path`, so that a rename in it lasts.
bool syncFolder(const QString &path)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    const QByteArray folder =
        QFile::encodeName(QFileInfo(resolved.isEmpty() ? path : resolved).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Some file systems cannot flush a folder and say so; nothing is lost.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

} // namespace

SafeSave::Result SafeSave::write(const QString &path, const std::function<QByteArray()> &content)
{
    if (const std::optional<int> problem = createProblem(path))
        return {Outcome::NotCreated, SystemError::text(*problem)};
    QSaveFile file(path);
    // Unbuffered: a buffered write that the disk cuts short is flushed at
    // commit without an error, and the file would be replaced by a stump.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {Outcome::NotCreated, file.errorString()};
    takeOwnership(file.handle(), path);
    const QByteArray data = content();
    // A write cut short says why only when asked for the rest.
    for (qsizetype written = 0; written < data.size();) {
        const qint64 n = file.write(data.constData() + written, data.size() - written);
        if (n <= 0)
            return {Outcome::NotWritten, file.errorString()};
        written += qsizetype(n);
    }
    // Done only once the data and the new name are on the disk.
    if (::fsync(file.handle()) != 0)
        return {Outcome::NotWritten, SystemError::text(errno)};
    if (!file.commit())
        return {Outcome::NotWritten, file.errorString()};
    if (!syncFolder(path))
        return {Outcome::NotWritten, SystemError::text(errno)};
    return {};
}
