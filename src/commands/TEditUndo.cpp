#include "commands/TEditUndo.h"

TEditUndo::TEditUndo(QObject *owner)
    : Action(owner)
{
}
