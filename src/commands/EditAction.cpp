#include "commands/EditAction.h"

#include "framework/TRichEdit.h"

EditAction::EditAction(QObject *owner)
    : Action(owner)
{
    setDisableWhenUnhandled(true);
}

bool EditAction::handlesTarget(QObject *target) const
{
    auto *edit = qobject_cast<TRichEdit *>(target);
    return edit && edit->hasFocus();
}

void EditAction::updateTarget(QObject *target)
{
    setEnabled(enabledFor(*static_cast<TRichEdit *>(target)));
}

void EditAction::executeTarget(QObject *target)
{
    run(*static_cast<TRichEdit *>(target));
}
