#pragma once

#include <QTextEdit>

class TPopupMenu;

// The editing area: a rich text control on Qt's text document. It reports
// every change of its content through contentChanged() and answers the
// queries the editing commands ask (selection, length, undo).
class TRichEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit TRichEdit(QWidget *parent = nullptr);

    // Characters selected (end minus start); 0 for a bare caret.
    int selLength() const;
    // Length of the whole plain text, without copying it.
    qsizetype textLength() const;
    bool canUndo() const;

    void cutToClipboard();
    void copyToClipboard();
    void pasteFromClipboard();
    void selectAllText();
    void undoLast();
    void clearSelection();

    TPopupMenu *popupMenu() const { return m_popupMenu; }
    void setPopupMenu(TPopupMenu *menu);

signals:
    void contentChanged();

private:
    TPopupMenu *m_popupMenu = nullptr;
};
