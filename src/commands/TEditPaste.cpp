#include "commands/TEditPaste.h"

TEditPaste::TEditPaste(QObject *owner)
    : Action(owner)
{
}
