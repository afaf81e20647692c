/*
 * Undo is enabled while the edit can undo, and undoes the last step.
 */
#include "commands/TEditUndo.h"

#include "framework/TRichEdit.h"

bool TEditUndo::enabledFor(const TRichEdit &edit) const
{
    return edit.canUndo();
}

void TEditUndo::run(TRichEdit &edit)
{
    edit.undoLast();
}
