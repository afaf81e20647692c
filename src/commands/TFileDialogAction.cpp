#include "commands/TFileDialogAction.h"

#include "framework/TOpenDialog.h"

TFileDialogAction::TFileDialogAction(TOpenDialog *dialog, QObject *owner)
    : TFileAction(owner)
    , m_dialog(dialog)
{
    m_dialog->setParent(this);
}

void TFileDialogAction::executeTarget(QObject *target)
{
    (void)target;
    if (!m_dialog->execute())
        return;
    if (m_onAccept)
        m_onAccept(this);
    emit accepted();
}
