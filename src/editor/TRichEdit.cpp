#include "editor/TRichEdit.h"

#include "editor/DocumentLayoutDriver.h"
#include "editor/EmbeddedContent.h"
#include "editor/LayoutChoice.h"
#include "editor/RichEditLines.h"
#include "editor/SteadyScrollBar.h"
#include "framework/TPopupMenu.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <optional>

TRichEdit::TRichEdit(QWidget *parent)
    : QTextEdit(parent)
    , m_lines(new RichEditLines(this))
{
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBar(new SteadyScrollBar(Qt::Horizontal));
    setVerticalScrollBar(new SteadyScrollBar(Qt::Vertical));
    // The driver takes over some of what the bars ask of the area.
    m_driver = new DocumentLayoutDriver(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabChangesFocus(true);

    // Without the focus the selection is drawn in the inactive colours: make
    // them those of unselected text, so the selection is hidden.
    QPalette colours = palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight,
                     colours.brush(QPalette::Active, QPalette::Base));
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     colours.brush(QPalette::Active, QPalette::Text));
    setPalette(colours);

    LayoutChoice::apply(document());
    m_driver->watch(document());
    watchDocument();
}

void TRichEdit::watchDocument()
{
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed == 0 && added == 0)
            return;
        // A new edit, not one undone or redone, ends what Redo could show.
        if (!m_replaying && m_replaced.has(ReplacedDocument::Use::Redo))
            m_replaced.clear();
        emit contentChanged();
    });
}

void TRichEdit::replaceDocument(QTextDocument *doc)
{
    const QTextCursor replaced = showDocument(doc);
    // What was undone before the Open cannot be redone after it is undone.
    replaced.document()->clearUndoRedoStacks(QTextDocument::RedoStack);
    m_replaced.keep(replaced, ReplacedDocument::Use::Undo);
}

QTextCursor TRichEdit::showDocument(QTextDocument *doc)
{
    const QTextCursor replaced = textCursor();
    // The first document belongs to the text control, which would delete it.
    replaced.document()->setParent(this);
    disconnect(replaced.document(), nullptr, this, nullptr);
    doc->setParent(this);
    LayoutChoice::apply(doc);
    // Taking a document turns its undo off.
    const bool undo = doc->isUndoRedoEnabled();
    setDocument(doc);
    doc->setUndoRedoEnabled(undo);
    m_driver->watch(doc);
    // A document put aside keeps no layout (ReplacedDocument) and gets none
    // from its content changing; it gets its choice again when shown.
    LayoutChoice::release(replaced.document());
    watchDocument();
    emit contentChanged();
    return replaced;
}

void TRichEdit::swapReplaced(ReplacedDocument::Use use)
{
    const QTextCursor caret = m_replaced.take();
    m_replaced.keep(showDocument(caret.document()), use);
    setTextCursor(caret);
    ensureCursorVisible();
}

int TRichEdit::selLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

qsizetype TRichEdit::textLength() const
{
    return document()->characterCount() - 1;
}

bool TRichEdit::canUndo() const
{
    return document()->isUndoAvailable() || m_replaced.has(ReplacedDocument::Use::Undo);
}

void TRichEdit::cutToClipboard()
{
    cut();
}
void TRichEdit::copyToClipboard()
{
    copy();
}
void TRichEdit::pasteFromClipboard()
{
    paste();
}
void TRichEdit::selectAllText()
{
    selectAll();
}
void TRichEdit::undoLast()
{
    if (!document()->isUndoAvailable() && m_replaced.has(ReplacedDocument::Use::Undo)) {
        swapReplaced(ReplacedDocument::Use::Redo);
        return;
    }
    const QScopedValueRollback replaying(m_replaying, true);
    undo();
}

void TRichEdit::redoLast()
{
    if (!document()->isRedoAvailable() && m_replaced.has(ReplacedDocument::Use::Redo)) {
        swapReplaced(ReplacedDocument::Use::Undo);
        return;
    }
    const QScopedValueRollback replaying(m_replaying, true);
    redo();
}

void TRichEdit::clearSelection()
{
    textCursor().removeSelectedText();
}

void TRichEdit::setPopupMenu(TPopupMenu *menu)
{
    m_popupMenu = menu;
    // A right click on a scroll bar focuses the editing area and then gets
    // the scroll bar's own handling.
    horizontalScrollBar()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
}

void TRichEdit::setCovered(int top, int bottom)
{
    // The frame may lie under a bar; the text may not, or the last line and
    // the caret there would be hidden when scrolled to the end.
    const int frame = frameWidth();
    setViewportMargins(0, qMax(0, top - frame), 0, qMax(0, bottom - frame));
}

bool TRichEdit::requestContextMenu(const QPoint &globalPos)
{
    setFocus(Qt::OtherFocusReason);
    if (!m_popupMenu || !viewport()->rect().contains(viewport()->mapFromGlobal(globalPos)))
        return false;
    m_popupMenu->popup(globalPos);
    return true;
}

void TRichEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The mouse opens the menu when the right button comes up, not when it
    // goes down; a request from the keyboard opens it at the client area's
    // top-left corner.
    if (event->reason() == QContextMenuEvent::Mouse) {
        event->accept();
        return;
    }
    if (requestContextMenu(viewport()->mapToGlobal(QPoint(0, 0))))
        event->accept();
    else
        event->ignore();
}

void TRichEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && requestContextMenu(event->globalPosition().toPoint())) {
        event->accept();
        return;
    }
    QTextEdit::mouseReleaseEvent(event);
}

bool TRichEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu
        && (watched == horizontalScrollBar() || watched == verticalScrollBar()))
        setFocus(Qt::MouseFocusReason);
    return QTextEdit::eventFilter(watched, event);
}

void TRichEdit::keyPressEvent(QKeyEvent *event)
{
    // Tab only moves the focus; here it comes when no other control takes it.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->ignore();
        return;
    }
    // Undo and Redo from the keyboard take the same way as the command.
    const bool undoKey = event->matches(QKeySequence::Undo);
    if (undoKey || event->matches(QKeySequence::Redo)) {
        undoKey ? undoLast() : redoLast();
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool typesText =
        !text.isEmpty()
        && (text.front().isPrint() || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
    if (typesText && !isReadOnly() && text.size() > room()) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void TRichEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString().size() > room()) {
        event->accept();
        return;
    }
    QTextEdit::inputMethodEvent(event);
}

void TRichEdit::insertFromMimeData(const QMimeData *source)
{
    const std::optional<QTextDocumentFragment> content =
        EmbeddedContent::fromMimeData(source, acceptRichText(), *document());
    if (!content)
        return;
    const QString text = content->toPlainText();
    const qsizetype left = room();
    QTextCursor cursor = textCursor();
    if (text.size() <= left)
        cursor.insertFragment(*content);
    else if (left > 0)
        cursor.insertText(text.left(left)); // What does not fit is cut off, as plain text.
    else
        return;
    setTextCursor(cursor);
    ensureCursorVisible();
}

QVariant TRichEdit::loadResource(int, const QUrl &name)
{
    // Never null, so that the document does not read the name as a file.
    return EmbeddedContent::resource(name);
}

qsizetype TRichEdit::room() const
{
    return m_textLimit - (textLength() - selLength());
}
