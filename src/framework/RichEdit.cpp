/*
 * Wraps QTextEdit with the length queries, clipboard and undo commands and change signal the
 * program uses. Each forwards to the text edit or to its document.
 */
#include "framework/RichEdit.h"

#include <QTextCursor>
#include <QTextDocument>

RichEdit::RichEdit(QWidget *parent)
    : QTextEdit(parent)
{
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int, int removed, int added) {
                // Format-only changes report zero characters removed and added, and so emit no
                // contentChanged.
                if (removed != 0 || added != 0)
                    emit contentChanged();
            });
}

int RichEdit::selLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

qsizetype RichEdit::textLength() const
{
    // characterCount includes the final paragraph separator, so an empty document gives 0 and "ab"
    // gives 2.
    return document()->characterCount() - 1;
}

bool RichEdit::canUndo() const
{
    return document()->isUndoAvailable();
}

void RichEdit::cutToClipboard() { cut(); }
void RichEdit::copyToClipboard() { copy(); }
void RichEdit::pasteFromClipboard() { paste(); }
void RichEdit::selectAllText() { selectAll(); }
void RichEdit::undoLast() { undo(); }

void RichEdit::clearSelection()
{
    // Deletes the selected text through a copy of the cursor; with no selection nothing changes.
    textCursor().removeSelectedText();
}
