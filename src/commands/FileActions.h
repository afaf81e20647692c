#pragma once

#include "commands/FileDialogAction.h"

// The file commands the window binds by type.

// Asks for a file to open.
class TFileOpen : public FileDialogAction
{
    Q_OBJECT
public:
    explicit TFileOpen(QObject *owner = nullptr);
};

// Asks for a name to save under.
class TFileSaveAs : public FileDialogAction
{
    Q_OBJECT
public:
    explicit TFileSaveAs(QObject *owner = nullptr);
};

// Closes the main window, which asks the close guard first.
class TFileExit : public FileAction
{
    Q_OBJECT
public:
    using FileAction::FileAction;

protected:
    void executeTarget(QObject *target) override;
};
