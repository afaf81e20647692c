#pragma once

#include "commands/FileDialogAction.h"

// Asks for a name to save under.
class TFileSaveAs : public FileDialogAction
{
    Q_OBJECT

public:
    explicit TFileSaveAs(QObject *owner = nullptr);
};
