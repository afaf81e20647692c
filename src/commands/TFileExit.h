#pragma once

#include "commands/TFileAction.h"

// Closes the main window, which asks the close guard first.
class TFileExit : public TFileAction
{
    Q_OBJECT

public:
    using TFileAction::TFileAction;

protected:
    void executeTarget(QObject *target) override;
};
