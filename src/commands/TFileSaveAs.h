#pragma once

#include "commands/TFileDialogAction.h"

// Asks for a name to save under.
class TFileSaveAs : public TFileDialogAction
{
    Q_OBJECT

public:
    explicit TFileSaveAs(QObject *owner = nullptr);
};
