#include "commands/FileActions.h"

#include "framework/Form.h"
#include "framework/TOpenDialog.h"
#include "framework/TSaveDialog.h"

TFileOpen::TFileOpen(QObject *owner)
    : FileDialogAction(new TOpenDialog, owner)
{
}

TFileSaveAs::TFileSaveAs(QObject *owner)
    : FileDialogAction(new TSaveDialog, owner)
{
}

void TFileExit::executeTarget(QObject *target)
{
    (void)target;
    // The owner of the window's actions is the main window.
    if (Form *form = Form::ownerOf(this))
        form->close();
}
