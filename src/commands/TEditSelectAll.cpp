#include "commands/TEditSelectAll.h"

TEditSelectAll::TEditSelectAll(QObject *owner)
    : Action(owner)
{
}
