/*
 * Delete is enabled only while the selection is longer than zero, and then calls clearSelection().
 */
#include "commands/TEditDelete.h"

#include "framework/TRichEdit.h"

bool TEditDelete::enabledFor(const TRichEdit &edit) const
{
    return edit.selLength() > 0;
}

void TEditDelete::run(TRichEdit &edit)
{
    edit.clearSelection();
}
