#pragma once

#include "commands/TFileDialogAction.h"

// Asks for a file to open.
class TFileOpen : public TFileDialogAction
{
    Q_OBJECT

public:
    explicit TFileOpen(QObject *owner = nullptr);
};
