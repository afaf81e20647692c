#pragma once

#include "commands/FileAction.h"

#include <functional>

class TOpenDialog;

// A file command that asks for a file in a dialog of its own, kept for the
// action's whole life, and hands a confirmed name to its accept handler.
class FileDialogAction : public FileAction
{
    Q_OBJECT

public:
    using AcceptHandler = std::function<void(QObject *sender)>;

    TOpenDialog *dialog() const { return m_dialog; }
    // Runs when the user confirmed the dialog; errors pass through.
    void setOnAccept(AcceptHandler handler) { m_onAccept = std::move(handler); }

signals:
    // The accept handler ran to its end.
    void accepted();

protected:
    // Takes ownership of `dialog`.
    FileDialogAction(TOpenDialog *dialog, QObject *owner);

    void executeTarget(QObject *target) override;

private:
    TOpenDialog *m_dialog;
    AcceptHandler m_onAccept;
};
