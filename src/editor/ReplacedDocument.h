#pragma once

#include <QPointer>
#include <QTextCursor>

class QTextDocument;

// The one document an Open replaced, kept so that Undo can bring it back;
// once Undo has, the opened one, kept for Redo. Each is kept with its caret.
// Only one is kept, so memory holds at most two documents, as while an Open
// reads its file beside the shown one; and a kept document has no layout,
// which is remade when it is shown again.
class ReplacedDocument
{
public:
    enum class Use { Undo, Redo };

    ReplacedDocument() = default;
    ~ReplacedDocument();
    ReplacedDocument(const ReplacedDocument &) = delete;
    ReplacedDocument &operator=(const ReplacedDocument &) = delete;

    // Keeps the document of `caret`, which it takes over, for `use`; a
    // document kept before goes.
    void keep(const QTextCursor &caret, Use use);
    bool has(Use use) const { return m_document && m_use == use; }
    // Hands the kept document back with its caret, and keeps none.
    QTextCursor take();
    // The kept document goes.
    void clear();

private:
    QPointer<QTextDocument> m_document;
    QTextCursor m_caret;
    Use m_use = Use::Undo;
};
