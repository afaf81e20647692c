#include "richtext/DocumentFile.h"

#include "files/SystemError.h"
#include "richtext/DocumentIO.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace richtext {

namespace {

// The editing area holds at most 2^31 - 16 characters; larger files cannot
// be shown whatever their encoding.
constexpr qint64 maxFileSize = qint64(1) << 31;

QString openError(const QString &fileName, int error)
{
    const QString path = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    return QStringLiteral("Cannot open file \"%1\". %2").arg(path, SystemError::text(error));
}

// 0 when `info` is a regular file, or why it cannot be read as a document.
int kindProblem(const struct stat &info)
{
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    if (!S_ISREG(info.st_mode))
        return SystemError::NotRegularFile;
    if (info.st_size >= maxFileSize)
        return EFBIG;
    return 0;
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads the whole file; returns 0, the errno of the failure or
// SystemError::NotRegularFile.
int readAll(const QString &fileName, QByteArray &data)
{
    const QByteArray native = QFile::encodeName(fileName);
    // A pipe, device or socket is refused before it is opened: opening one
    // can block or act on a device, and reading one may never end. The size
    // is known before anything is read.
    struct stat info
    {};
    if (::stat(native.constData(), &info) != 0)
        return errno;
    if (const int problem = kindProblem(info))
        return problem;
    // Non-blocking and checked again, should the name change in between.
    const FileDescriptor file(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return errno;
    if (::fstat(file.get(), &info) != 0)
        return errno;
    if (const int problem = kindProblem(info))
        return problem;
    data.reserve(qsizetype(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n == 0)
            return 0;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (data.size() > maxFileSize - n)
            return EFBIG;
        data.append(buffer, n);
    }
}

} // namespace

std::optional<QString> loadDocumentFile(const QString &fileName, QTextDocument &doc,
                                        const QTextCharFormat &defaultFormat, ReadProgress *progress)
{
    QByteArray data;
    if (const int error = readAll(fileName, data))
        return openError(fileName, error);
    if (!readRtf(data, doc, progress))
        readPlainText(data, doc, defaultFormat, progress);
    return std::nullopt;
}

} // namespace richtext
