/*
 * Wraps QTextEdit's editing calls under the names the editing commands use and reports document
 * content changes as contentChanged.
 */
#include "framework/TRichEdit.h"

#include "framework/TPopupMenu.h"

#include <QTextCursor>
#include <QTextDocument>

TRichEdit::TRichEdit(QWidget *parent)
    : QTextEdit(parent)
{
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int, int removed, int added) {
                // A change with no characters removed or added is not reported.
                if (removed != 0 || added != 0)
                    emit contentChanged();
            });
}

int TRichEdit::selLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

qsizetype TRichEdit::textLength() const
{
    // characterCount includes the final paragraph separator, so an empty document gives 1 - 1 = 0.
    return document()->characterCount() - 1;
}

bool TRichEdit::canUndo() const
{
    return document()->isUndoAvailable();
}

void TRichEdit::cutToClipboard() { cut(); }
void TRichEdit::copyToClipboard() { copy(); }
void TRichEdit::pasteFromClipboard() { paste(); }
void TRichEdit::selectAllText() { selectAll(); }
void TRichEdit::undoLast() { undo(); }

void TRichEdit::clearSelection()
{
    // Deletes the selected text from the document.
    textCursor().removeSelectedText();
}

void TRichEdit::setPopupMenu(TPopupMenu *menu)
{
    m_popupMenu = menu;
}
