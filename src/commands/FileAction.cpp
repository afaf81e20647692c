/*
 * Gives file commands a target test that accepts any object, null included.
 */
#include "commands/FileAction.h"

FileAction::FileAction(QObject *owner)
    : Action(owner)
{
}

bool FileAction::handlesTarget(QObject *target) const
{
    (void)target;
    return true;
}
