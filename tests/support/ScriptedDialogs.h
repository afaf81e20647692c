#pragma once

#include "framework/Dialogs.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// Stands in for every dialog of the program while it lives: installed by the
// constructor, the dialogs it replaced are back after the destructor.
//
// Each message box and each file dialog takes the next answer queued for
// its kind, and each is recorded as it was asked. One rule for a dialog with
// no answer queued: it fails the running test (naming the dialog) and is
// answered Cancel, so a test queues every answer it expects to be asked for,
// a cancelled file dialog included.
class ScriptedDialogs : public Dialogs
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    // The next message box is answered `button`; `whileOpen` runs first, as
    // what the user does while the box is up.
    void queueButton(Button button, std::function<void()> whileOpen = {});
    // The next file dialog is confirmed with `fileName`.
    void queueFile(const QString &fileName);
    // The next file dialog is cancelled.
    void queueCancelledFile();
    // Answers left over.
    int queuedButtons() const { return int(m_buttons.size()); }
    int queuedFiles() const { return int(m_files.size()); }

    // Every wait's progress box is cancelled at once (Cancel pressed).
    bool cancelWaits = false;

    // What was asked, in order.
    QList<Message> messages;
    QList<FileRequest> requests;
    // The text of each progress box the program waited behind.
    QStringList waits;

    Button showMessage(const Message &message) override;
    std::optional<QString> chooseFile(const FileRequest &request) override;
    void waitFor(BackgroundTask &task, const QString &text) override;

private:
    struct Answer
    {
        Button button;
        std::function<void()> whileOpen;
    };

    Dialogs *m_replaced = nullptr;
    QList<Answer> m_buttons;
    QList<std::optional<QString>> m_files;
};
