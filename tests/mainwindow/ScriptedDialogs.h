#pragma once

#include "framework/Dialogs.h"

#include <QList>

// Stands in for every dialog while it lives: records what was shown and
// answers from scripts (a message box with OK when its script has run out, a
// file dialog by cancelling).
class ScriptedDialogs : public Dialogs
{
public:
    ScriptedDialogs() { Dialogs::setCurrent(this); }
    ~ScriptedDialogs() override { Dialogs::setCurrent(nullptr); }

    Button showMessage(const Message &message) override
    {
        messages.append(message);
        return buttons.isEmpty() ? Ok : buttons.takeFirst();
    }
    std::optional<QString> chooseFile(const FileRequest &request) override
    {
        requests.append(request);
        return files.isEmpty() ? std::nullopt : files.takeFirst();
    }

    QList<Button> buttons;
    QList<std::optional<QString>> files;
    QList<Message> messages;
    QList<FileRequest> requests;
};
