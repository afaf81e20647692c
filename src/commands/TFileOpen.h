#pragma once

#include "commands/FileDialogAction.h"

// Asks for a file to open.
class TFileOpen : public FileDialogAction
{
    Q_OBJECT

public:
    explicit TFileOpen(QObject *owner = nullptr);
};
