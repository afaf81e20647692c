/*
 * Gives file commands a target test that accepts any object, null included.
 */
#include "commands/TFileAction.h"

TFileAction::TFileAction(QObject *owner)
    : Action(owner)
{
}

bool TFileAction::handlesTarget(QObject *target) const
{
    (void)target;
    return true;
}
