#include "framework/TRichEditLines.h"

#include "framework/EFCreateError.h"
#include "framework/Exception.h"
#include "framework/TRichEdit.h"
#include "richtext/DocumentFile.h"
#include "richtext/DocumentIO.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCharFormat>
#include <QTextDocument>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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
    QTextCharFormat plainFormat;
    plainFormat.setFont(m_edit->document()->defaultFont());
    if (const std::optional<QString> error = richtext::loadDocumentFile(fileName, *m_edit->document(), plainFormat))
        throw Exception(*error);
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
