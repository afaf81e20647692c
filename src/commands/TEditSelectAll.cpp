/*
 * Select all is enabled once the edit holds text; an empty edit disables it.
 */
#include "commands/TEditSelectAll.h"

#include "framework/TRichEdit.h"

bool TEditSelectAll::enabledFor(const TRichEdit &edit) const
{
    return edit.textLength() > 0;
}

void TEditSelectAll::run(TRichEdit &edit)
{
    edit.selectAllText();
}
