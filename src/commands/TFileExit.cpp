#include "commands/TFileExit.h"

TFileExit::TFileExit(QObject *owner)
    : Action(owner)
{
}
