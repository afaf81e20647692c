/*
 * Runs the open dialog in save mode, under the given owner.
 */
#include "framework/TSaveDialog.h"

TSaveDialog::TSaveDialog(QObject *owner)
    : TOpenDialog(Dialogs::FileMode::Save, owner)
{
}
