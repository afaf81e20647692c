#include "framework/TRichEditLines.h"

#include "framework/BackgroundTask.h"
#include "framework/Dialogs.h"
#include "framework/DocumentLayoutDriver.h"
#include "framework/EAbort.h"
#include "framework/EFCreateError.h"
#include "framework/Exception.h"
#include "framework/TRichEdit.h"
#include "richtext/DocumentFile.h"
#include "richtext/DocumentIO.h"
#include "richtext/ReadProgress.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <QTextCharFormat>
#include <QTextDocument>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// The system's text for an error, without the trailing full stops, spaces
// and line breaks that some systems add.
QString reason(int error)
{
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

} // namespace

TRichEditLines::TRichEditLines(TRichEdit *edit)
    : QObject(edit)
    , m_edit(edit)
{
}

void TRichEditLines::loadFromFile(const QString &fileName)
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
        throw EAbort();
    if (error)
        throw Exception(*error);
    QTextDocument *doc = loaded.release();
    m_edit->replaceDocument(doc);
    DocumentLayoutDriver::start(doc);
    m_edit->setTextLimit(LoadedTextLimit);
}

void TRichEditLines::saveToFile(const QString &fileName)
{
    const QString fullPath = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    if (const std::optional<int> problem = createProblem(fullPath))
        throw EFCreateError(fullPath, reason(*problem));
    QSaveFile file(fullPath);
    // Unbuffered: a buffered write that the disk cuts short is flushed at
    // commit without an error, and the file would be replaced by a stump.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EFCreateError(fullPath, file.errorString());
    const QByteArray rtf = richtext::writeRtf(*m_edit->document());
    if (file.write(rtf) != rtf.size() || !file.commit())
        throw Exception(QStringLiteral("Failed to Save Stream"));
}
