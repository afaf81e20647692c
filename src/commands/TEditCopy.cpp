#include "commands/TEditCopy.h"

TEditCopy::TEditCopy(QObject *owner)
    : Action(owner)
{
}
