/*
 * Builds the open command around an open dialog that the action then owns.
 */
#include "commands/TFileOpen.h"

#include "framework/TOpenDialog.h"

TFileOpen::TFileOpen(QObject *owner)
    : FileDialogAction(new TOpenDialog, owner)
{
}
