#pragma once

#include "framework/Dialogs.h"

#include <QList>

#include <functional>
#include <utility>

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
        // What the user does while the box is open, once.
        if (auto whileOpen = std::exchange(whileShown, {}))
            whileOpen();
        return buttons.isEmpty() ? Ok : buttons.takeFirst();
    }
    std::optional<QString> chooseFile(const FileRequest &request) override
    {
        requests.append(request);
        return files.isEmpty() ? std::nullopt : files.takeFirst();
    }

    std::function<void()> whileShown;
    QList<Button> buttons;
    QList<std::optional<QString>> files;
    QList<Message> messages;
    QList<FileRequest> requests;
};
