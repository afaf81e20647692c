#include "commands/TFileOpen.h"

TFileOpen::TFileOpen(QObject *owner)
    : Action(owner)
{
}
