/*
 * Checks one table row's condition and runs its operation on the editing area that has the
 * keyboard focus. The action is disabled when no target handles it.
 */
#include "commands/EditAction.h"

#include "editor/TRichEdit.h"

EditAction::EditAction(const Row &row, QObject *owner)
    : Action(owner)
    , m_row(row)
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
    setEnabled(m_row.enabledFor(*static_cast<TRichEdit *>(target)));
}

void EditAction::executeTarget(QObject *target)
{
    (static_cast<TRichEdit *>(target)->*m_row.run)();
}
