/*
 * Cut is enabled only while text is selected, and cuts it to the clipboard.
 */
#include "commands/TEditCut.h"

#include "framework/TRichEdit.h"

bool TEditCut::enabledFor(const TRichEdit &edit) const
{
    return edit.selLength() > 0;
}

void TEditCut::run(TRichEdit &edit)
{
    edit.cutToClipboard();
}
