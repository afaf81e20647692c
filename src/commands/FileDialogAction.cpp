/*
 * Runs the action's own dialog and, once the user confirms it, the accept handler, then emits
 * accepted().
 */
#include "commands/FileDialogAction.h"

#include "framework/SilentAbort.h"
#include "framework/TOpenDialog.h"

FileDialogAction::FileDialogAction(TOpenDialog *dialog, QObject *owner)
    : FileAction(owner)
    , m_dialog(dialog)
{
    m_dialog->setParent(this);
}

void FileDialogAction::executeTarget(QObject *target)
{
    (void)target;
    // Kept so that an aborted handler can restore the name the dialog held before.
    const QString previous = m_dialog->fileName();
    if (!m_dialog->execute())
        return;
    if (m_onAccept) {
        try {
            m_onAccept(this);
        } catch (const SilentAbort &) {
            // Stopped by the user: as if the dialog had been cancelled.
            m_dialog->setFileName(previous);
            // Rethrown so the caller still sees the abort.
            throw;
        }
    }
    emit accepted();
}
