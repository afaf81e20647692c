#include "commands/TEditPaste.h"

#include "framework/TRichEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool TEditPaste::enabledFor(const TRichEdit &edit) const
{
    (void)edit;
    // Only whether text is offered counts; other content (a picture) does not.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

void TEditPaste::run(TRichEdit &edit)
{
    edit.pasteFromClipboard();
}
