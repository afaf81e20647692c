#include "commands/TEditCut.h"

TEditCut::TEditCut(QObject *owner)
    : Action(owner)
{
}
