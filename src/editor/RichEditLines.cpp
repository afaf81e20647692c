#include "editor/RichEditLines.h"

#include "editor/TRichEdit.h"
#include "files/SafeSave.h"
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
#include <QTextCharFormat>
#include <QTextDocument>
#include <QThread>

#include <memory>
#include <optional>

RichEditLines::RichEditLines(TRichEdit *edit)
    : QObject(edit)
    , m_edit(edit)
{
}

void RichEditLines::loadFromFile(const QString &fileName)
{
    m_edit->forgetReplaced();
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
    const SafeSave::Result saved =
        SafeSave::write(fullPath, [this] { return richtext::writeRtf(*m_edit->document()); });
    switch (saved.outcome) {
    case SafeSave::Outcome::Saved: return;
    case SafeSave::Outcome::NotCreated: throw FileCreateError(fullPath, saved.reason);
    case SafeSave::Outcome::NotWritten: break;
    }
    throw Exception(QStringLiteral("Failed to Save Stream"));
}
