/*
 * Routes an edit command to a focused rich edit and leaves enabling and running to each subclass's
 * enabledFor() and run().
 */
#include "commands/TEditAction.h"

#include "framework/TRichEdit.h"

TEditAction::TEditAction(QObject *owner)
    : Action(owner)
{
    setDisableWhenUnhandled(true);
}

bool TEditAction::handlesTarget(QObject *target) const
{
    auto *edit = qobject_cast<TRichEdit *>(target);
    // Of several rich edits, only the focused one takes the command.
    return edit && edit->hasFocus();
}

void TEditAction::updateTarget(QObject *target)
{
    setEnabled(enabledFor(*static_cast<TRichEdit *>(target)));
}

void TEditAction::executeTarget(QObject *target)
{
    run(*static_cast<TRichEdit *>(target));
}
