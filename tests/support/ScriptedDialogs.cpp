#include "ScriptedDialogs.h"

#include "framework/BackgroundTask.h"

#include <QTest>

ScriptedDialogs::ScriptedDialogs()
    : m_replaced(&Dialogs::current())
{
    Dialogs::setCurrent(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::setCurrent(m_replaced);
}

void ScriptedDialogs::queueButton(Button button, std::function<void()> whileOpen)
{
    m_buttons.append({button, std::move(whileOpen)});
}

void ScriptedDialogs::queueFile(const QString &fileName)
{
    m_files.append(fileName);
}

void ScriptedDialogs::queueCancelledFile()
{
    m_files.append(std::nullopt);
}

Dialogs::Button ScriptedDialogs::showMessage(const Message &message)
{
    // Recorded before the queue is checked, so a box with no answer still shows up in messages.
    messages.append(message);
    if (m_buttons.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("No answer queued for the message box \"%1\": \"%2\"")
                                    .arg(message.caption, message.text)),
                     __FILE__, __LINE__);
        return Cancel;
    }
    const Answer answer = m_buttons.takeFirst();
    // An answer queued without whileOpen holds an empty function, which is skipped here.
    if (answer.whileOpen)
        answer.whileOpen();
    return answer.button;
}

std::optional<QString> ScriptedDialogs::chooseFile(const FileRequest &request)
{
    requests.append(request);
    if (m_files.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("No answer queued for the %1 dialog proposing \"%2\"")
                                    .arg(request.mode == FileMode::Save ? QStringLiteral("Save As")
                                                                        : QStringLiteral("Open"),
                                         request.fileName)),
                     __FILE__, __LINE__);
        return std::nullopt;
    }
    return m_files.takeFirst();
}

void ScriptedDialogs::waitFor(BackgroundTask &task, const QString &text)
{
    waits.append(text);
    // The cancel comes before the base class's wait starts, so that wait is handed a task that has
    // already been told to stop.
    if (cancelWaits)
        task.cancel();
    Dialogs::waitFor(task, text);
}
