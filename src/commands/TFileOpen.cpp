#include "commands/TFileOpen.h"

#include "framework/TOpenDialog.h"

TFileOpen::TFileOpen(QObject *owner)
    : TFileDialogAction(new TOpenDialog, owner)
{
}
