#pragma once

#include "framework/Dialogs.h"

// The dialogs the user sees, built on Qt's.
class QtDialogs : public Dialogs
{
public:
    Button showMessage(const Message &message) override;
    std::optional<QString> chooseFile(const FileRequest &request) override;
    void waitFor(BackgroundTask &task, const QString &text) override;
};
