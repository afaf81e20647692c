#include "commands/TFileSaveAs.h"

#include "framework/TSaveDialog.h"

TFileSaveAs::TFileSaveAs(QObject *owner)
    : TFileDialogAction(new TSaveDialog, owner)
{
}
