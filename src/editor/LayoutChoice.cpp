#include "editor/LayoutChoice.h"

#include "textlayout/DocumentLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QVariant>

#include <climits>

namespace {

// The caret's width, set by the text control on the layout it found.
const char *const cursorWidth = "cursorWidth";

} // namespace

void LayoutChoice::apply(QTextDocument *doc)
{
    if (auto *choice = doc->findChild<LayoutChoice *>(QString(), Qt::FindDirectChildrenOnly))
        choice->choose();
    else
        new LayoutChoice(doc);
}

void LayoutChoice::release(QTextDocument *doc)
{
    delete doc->findChild<LayoutChoice *>(QString(), Qt::FindDirectChildrenOnly);
}

LayoutChoice::LayoutChoice(QTextDocument *doc)
    : QObject(doc)
    , m_doc(doc)
{
    choose();
    connect(doc, &QTextDocument::contentsChange, this, &LayoutChoice::contentsChanged);
    connect(doc, &QTextDocument::contentsChanged, this, &LayoutChoice::editDone);
}

void LayoutChoice::choose()
{
    const bool suits = DocumentLayout::suits(m_doc);
    // A document without a layout would make one of Qt's on being asked.
    if (!m_doc->findChild<QAbstractTextDocumentLayout *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (suits)
            m_doc->setDocumentLayout(new DocumentLayout(m_doc));
        return;
    }
    install(suits);
}

void LayoutChoice::contentsChanged(int from, int, int added)
{
    // Only the edited frames can have changed what suits; once Qt's layout
    // has the document, finding out whether it could go back would mean
    // looking at every table on every key.
    if (qobject_cast<DocumentLayout *>(m_doc->documentLayout())
        && !DocumentLayout::suits(m_doc, from, from + added))
        m_leaving = true;
}

void LayoutChoice::editDone()
{
    if (!m_leaving)
        return;
    m_leaving = false;
    install(false);
    m_doc->documentLayout()->blockBoundingRect(m_doc->lastBlock());
}

void LayoutChoice::install(bool own)
{
    QAbstractTextDocumentLayout *current = m_doc->documentLayout();
    if ((qobject_cast<DocumentLayout *>(current) != nullptr) == own)
        return;
    const QVariant caret = current->property(cursorWidth);
    // Everything changes hands: the old layout asks for the whole page to be
    // drawn again while the text control still listens to it.
    emit current->update(QRectF(QPointF(0, 0), QSizeF(qreal(INT_MAX), qreal(INT_MAX))));
    if (own) {
        m_doc->setDocumentLayout(new DocumentLayout(m_doc));
    } else {
        {
            // The text control hears of the new layout once, when it is made.
            const QSignalBlocker quiet(m_doc);
            m_doc->setDocumentLayout(nullptr);
        }
        // Without a layout the document makes one of Qt's own.
        m_doc->documentLayout();
    }
    if (caret.isValid())
        m_doc->documentLayout()->setProperty(cursorWidth, caret);
}
