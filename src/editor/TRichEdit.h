#pragma once

#include "editor/ReplacedDocument.h"
#include "framework/ContextMenuControl.h"
#include "framework/CoveredControl.h"
#include "framework/TPopupMenu.h"

#include <QPointer>
#include <QTextEdit>

class DocumentLayoutDriver;
class RichEditLines;

// The editing area: a rich text control on Qt's text document. It reports
// every change of its content through contentChanged() and answers the
// queries the editing commands ask (selection, length, undo). Typing and
// pasting stop at its text limit. Its text and caret keep out of the strips
// that bars lying over it cover. The layout of every document it shows is
// chosen by LayoutChoice and driven in the background where it is not shown.
class TRichEdit : public QTextEdit, public CoveredControl, public ContextMenuControl
{
    Q_OBJECT

public:
    // The control's own limit until a caller raises it: far beyond what
    // anyone types, so that it never cuts off a long letter.
    static constexpr qsizetype DefaultTextLimit = 1048576;

    explicit TRichEdit(QWidget *parent = nullptr);

    // Characters selected (end minus start); 0 for a bare caret.
    int selLength() const;
    // Length of the whole plain text, without copying it.
    qsizetype textLength() const;
    // Whether Undo has an edit to take back, or the content an Open replaced
    // to bring back.
    bool canUndo() const;

    qsizetype textLimit() const { return m_textLimit; }
    void setTextLimit(qsizetype limit) { m_textLimit = limit; }

    void cutToClipboard();
    void copyToClipboard();
    void pasteFromClipboard();
    void selectAllText();
    // Takes back the last edit; with none left since an Open, brings back
    // the content the Open replaced. Redo, from the keyboard, shows the
    // opened content again until the content brought back is edited.
    void undoLast();
    void clearSelection();

    // The content as a whole, for loading and saving files.
    RichEditLines *lines() const { return m_lines; }
    // Shows `doc` in place of the current document, with the caret at the
    // start. Takes ownership; reported as a change. The replaced document is
    // kept for Undo until the next replacement begins (forgetReplaced).
    void replaceDocument(QTextDocument *doc);
    // Lets the document kept for Undo or Redo go, before a replacement is
    // made, so that it is not held beside the shown one and the new one.
    void forgetReplaced() { m_replaced.clear(); }

    TPopupMenu *popupMenu() const override { return m_popupMenu; }
    void setPopupMenu(TPopupMenu *menu);

    void setCovered(int top, int bottom) override;

signals:
    void contentChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    // Pictures come from the document's own data only: a picture, style
    // sheet or background named by a file or address is never read.
    QVariant loadResource(int type, const QUrl &name) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchDocument();
    // Shows `doc`, which it takes over, and returns the caret of the
    // document it replaced, which the caller now owns.
    QTextCursor showDocument(QTextDocument *doc);
    // Shows the kept document again and keeps the shown one for `use`.
    void swapReplaced(ReplacedDocument::Use use);
    void redoLast();
    // Characters that may still be added in place of the selection.
    qsizetype room() const;
    // Opens the context menu for a request at `globalPos`, in screen
    // coordinates; the request is left alone outside the client area.
    bool requestContextMenu(const QPoint &globalPos);

    QPointer<TPopupMenu> m_popupMenu;
    qsizetype m_textLimit = DefaultTextLimit;
    RichEditLines *m_lines;
    DocumentLayoutDriver *m_driver = nullptr;
    ReplacedDocument m_replaced;
    // An undo or redo is being replayed, not a new edit made.
    bool m_replaying = false;
};
