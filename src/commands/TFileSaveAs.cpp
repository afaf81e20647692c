/*
 * Builds the save-as command around a save dialog that the action then owns.
 */
#include "commands/TFileSaveAs.h"

#include "framework/TSaveDialog.h"

TFileSaveAs::TFileSaveAs(QObject *owner)
    : FileDialogAction(new TSaveDialog, owner)
{
}
