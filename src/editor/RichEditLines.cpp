#include "editor/RichEditLines.h"

#include "editor/DocumentLayoutDriver.h"
#include "editor/TRichEdit.h"
#include "framework/BackgroundTask.h"
#include "framework/Dialogs.h"
#include "framework/Exception.h"
#include "framework/FileCreateError.h"
#include "framework/SilentAbort.h"
#include "richtext/DocumentFile.h"
#include "richtext/DocumentIO.h"
#include "richtext/ReadProgress.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Not a system error code: the name is that of a pipe, device or socket.
constexpr int notRegularFile = -1;

// The system's text for an error, without the trailing full stops, spaces
// and line breaks that some systems add.
QString reason(int error)
{
    if (error == notRegularFile)
        return QStringLiteral("Not a regular file");
    QString text = QString::fromLocal8Bit(std::strerror(error));
    while (!text.isEmpty()
           && (text.back() == u'.' || text.back() == u' ' || text.back().category() == QChar::Other_Control))
        text.chop(1);
    return text;
}

// Why `path` cannot be created or emptied, or nothing when it can. Checked
// before writing starts because the save file only finds out after it wrote
// everything to a temporary file, and with a text of its own.
std::optional<int> createProblem(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // The save renames a new file over the old one, which would turn a
    // pipe, device or socket into a regular file.
    struct stat info
    {};
    if (::stat(native.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? EISDIR : notRegularFile;
    // Opening for writing without emptying tests an existing file (through
    // any link) and leaves it as it is; no reader is waited for on a pipe.
    const int fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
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

RichEditLines::RichEditLines(TRichEdit *edit)
    : QObject(edit)
    , m_edit(edit)
{
}

void RichEditLines::loadFromFile(const QString &fileName)
{
    // The new content is built away from the window, in a document of its
    // own on a thread of its own, and replaces the old one only when it is
    // complete; until then the window keeps painting the old one.
    const QTextDocument *current = m_edit->document();
    const QFont font = current->defaultFont();
    const QTextOption option = current->defaultTextOption();
    const qreal margin = current->documentMargin();
    const qreal indent = current->indentWidth();
    const bool designMetrics = current->useDesignMetrics();
    QThread *window = QThread::currentThread();
    std::unique_ptr<QTextDocument> loaded;
    std::optional<QString> error;
    BackgroundTask task([&](richtext::ReadProgress &progress) {
        auto doc = std::make_unique<QTextDocument>();
        doc->setDefaultFont(font);
        doc->setDefaultTextOption(option);
        doc->setDocumentMargin(margin);
        doc->setIndentWidth(indent);
        doc->setUseDesignMetrics(designMetrics);
        QTextCharFormat plainFormat;
        plainFormat.setFont(font);
        error = richtext::loadDocumentFile(fileName, *doc, plainFormat, &progress);
        if (error || progress.isCancelled())
            return;
        doc->moveToThread(window);
        loaded = std::move(doc);
    });
    task.start();
    Dialogs::current().waitFor(task, QStringLiteral("Opening %1").arg(QFileInfo(fileName).fileName()));
    // The wait also ends when the application is told to quit.
    if (!task.isFinished())
        task.cancel();
    task.wait();
    // A load that the user cancelled is thrown away even when it ended
    // meanwhile.
    if (task.isCancelled())
        throw SilentAbort();
    if (error)
        throw Exception(*error);
    QTextDocument *doc = loaded.release();
    m_edit->replaceDocument(doc);
    m_edit->setTextLimit(LoadedTextLimit);
}

void RichEditLines::saveToFile(const QString &fileName)
{
    const QString fullPath = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    if (const std::optional<int> problem = createProblem(fullPath))
        throw FileCreateError(fullPath, reason(*problem));
    QSaveFile file(fullPath);
    // Unbuffered: a buffered write that the disk cuts short is flushed at
    // commit without an error, and the file would be replaced by a stump.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw FileCreateError(fullPath, file.errorString());
    takeOwnership(file.handle(), fullPath);
    const QByteArray rtf = richtext::writeRtf(*m_edit->document());
    // Done only once the data and the new name are on the disk.
    if (file.write(rtf) != rtf.size() || ::fsync(file.handle()) != 0 || !file.commit()
        || !syncFolder(fullPath))
        throw Exception(QStringLiteral("Failed to Save Stream"));
}
