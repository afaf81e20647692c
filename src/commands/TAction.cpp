/*
 * Builds a plain action that goes disabled when nothing handles it.
 */
#include "commands/TAction.h"

TAction::TAction(QObject *owner)
    : Action(owner)
{
    setDisableWhenUnhandled(true);
}
