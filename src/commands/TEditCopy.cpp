/*
 * Copy is enabled only while text is selected, and copies it to the clipboard.
 */
#include "commands/TEditCopy.h"

#include "framework/TRichEdit.h"

bool TEditCopy::enabledFor(const TRichEdit &edit) const
{
    return edit.selLength() > 0;
}

void TEditCopy::run(TRichEdit &edit)
{
    edit.copyToClipboard();
}
