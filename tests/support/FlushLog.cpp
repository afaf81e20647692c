/*
 * Replaces fsync for the whole test program. While a FlushLog exists, each call notes the flushed
 * folder or the flushed file's content, together with what the watched path holds, and then makes
 * the real system call. checkSaved then searches that record for the order a durable save needs.
 */
#include "FlushLog.h"

#include "TestFiles.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// Holds the live log; a new FlushLog replaces it, and any destructor clears it.
FlushLog *recording = nullptr;
}

extern "C" int fsync(int fd)
{
    if (recording) {
        FlushLog::Flush flush;
        char link[PATH_MAX] = {};
        const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(fd);
        // Resolves the descriptor's path through /proc; the path is kept only for a directory, and
        // only when readlink succeeded.
        const ssize_t n = ::readlink(procPath.constData(), link, sizeof link - 1);
        struct stat info
        {};
        ::fstat(fd, &info);
        if (S_ISDIR(info.st_mode) && n > 0)
            flush.folder = QFile::decodeName(QByteArray(link, int(n)));
        if (S_ISREG(info.st_mode)) {
            flush.content.resize(qsizetype(info.st_size));
            // A short or failed read leaves the content empty rather than partial.
            if (::pread(fd, flush.content.data(), size_t(info.st_size), 0) != info.st_size)
                flush.content.clear();
        }
        flush.watched = TestFiles::read(recording->path());
        recording->record(flush);
    }
    // Calls the system directly, since calling fsync here would come back into this function.
    return int(::syscall(SYS_fsync, fd));
}

FlushLog::FlushLog(const QString &path)
    : m_path(path)
{
    recording = this;
}

FlushLog::~FlushLog()
{
    recording = nullptr;
}

QString FlushLog::checkSaved() const
{
    const QByteArray saved = TestFiles::read(m_path);
    const auto fileFlush = std::find_if(m_flushes.begin(), m_flushes.end(), [&](const Flush &flush) {
        return flush.content == saved && flush.watched != saved;
    });
    if (fileFlush == m_flushes.end())
        return QStringLiteral("the new content was not flushed before it took the name");
    const QString folder = QFileInfo(QFileInfo(m_path).canonicalFilePath()).absolutePath();
    // Searching from the file flush onward makes the folder flush count only at or after it.
    const auto folderFlush = std::find_if(fileFlush, m_flushes.end(), [&](const Flush &flush) {
        return flush.folder == folder && flush.watched == saved;
    });
    if (folderFlush == m_flushes.end())
        return QStringLiteral("the folder was not flushed after the new file took the name");
    return QString();
}
