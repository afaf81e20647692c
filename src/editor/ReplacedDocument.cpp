#include "editor/ReplacedDocument.h"

#include <QTextDocument>

ReplacedDocument::~ReplacedDocument()
{
    clear();
}

void ReplacedDocument::keep(const QTextCursor &caret, Use use)
{
    clear();
    m_document = caret.document();
    m_caret = caret;
    m_use = use;
    // Its layout is not worth its memory: showing the document again lays it
    // out anew.
    m_document->setDocumentLayout(nullptr);
}

QTextCursor ReplacedDocument::take()
{
    const QTextCursor caret = m_caret;
    m_document.clear();
    m_caret = QTextCursor();
    return caret;
}

void ReplacedDocument::clear()
{
    m_caret = QTextCursor();
    delete m_document.data();
}
