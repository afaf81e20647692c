#pragma once

#include "commands/FileAction.h"

// Closes the main window, which asks the close guard first.
class TFileExit : public FileAction
{
    Q_OBJECT

public:
    using FileAction::FileAction;

protected:
    void executeTarget(QObject *target) override;
};
