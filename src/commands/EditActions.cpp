#include "commands/EditActions.h"

#include "editor/TRichEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <iterator>

namespace {

bool hasSelection(const TRichEdit &edit)
{
    return edit.selLength() > 0;
}

bool hasText(const TRichEdit &edit)
{
    return edit.textLength() > 0;
}

bool canUndo(const TRichEdit &edit)
{
    return edit.canUndo();
}

bool clipboardOffersText(const TRichEdit &)
{
    // Only whether text is offered counts; other content (a picture) does not.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

enum Command { Cut, Copy, Paste, SelectAll, Undo, Delete, CommandCount };

// One row per command, in the order of `Command`: when it is enabled, and
// what it does.
const EditAction::Row rows[] = {
    {hasSelection, &TRichEdit::cutToClipboard},
    {hasSelection, &TRichEdit::copyToClipboard},
    {clipboardOffersText, &TRichEdit::pasteFromClipboard},
    {hasText, &TRichEdit::selectAllText},
    {canUndo, &TRichEdit::undoLast},
    {hasSelection, &TRichEdit::clearSelection},
};
static_assert(std::size(rows) == CommandCount);

} // namespace

TEditCut::TEditCut(QObject *owner)
    : EditAction(rows[Cut], owner)
{
}
TEditCopy::TEditCopy(QObject *owner)
    : EditAction(rows[Copy], owner)
{
}
TEditPaste::TEditPaste(QObject *owner)
    : EditAction(rows[Paste], owner)
{
}
TEditSelectAll::TEditSelectAll(QObject *owner)
    : EditAction(rows[SelectAll], owner)
{
}
TEditUndo::TEditUndo(QObject *owner)
    : EditAction(rows[Undo], owner)
{
}
TEditDelete::TEditDelete(QObject *owner)
    : EditAction(rows[Delete], owner)
{
}
