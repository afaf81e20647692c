#include "commands/TEditDelete.h"

TEditDelete::TEditDelete(QObject *owner)
    : Action(owner)
{
}
