/*
 * Builds the two documents of a pair from one fill function and puts each into its own text edit
 * of equal size and wrap width. The reference gets Qt's default layout before the candidate's
 * layout is installed; setWidth and apply then change both sides alike.
 */
#include "LayoutPair.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextEdit>

namespace {

std::unique_ptr<QTextEdit> makeEdit(QTextDocument *doc)
{
    auto edit = std::make_unique<QTextEdit>();
    edit->setFont(LayoutPair::editorFont());
    edit->setFrameShape(QFrame::NoFrame);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setLineWrapMode(QTextEdit::FixedPixelWidth);
    edit->setLineWrapColumnOrWidth(LayoutPair::InitialWidth);
    // With the edit as the document's parent, destroying the edit in the pair's destructor also
    // deletes the document, so the pair's raw document pointers own nothing.
    doc->setParent(edit.get());
    edit->setDocument(doc);
    // The height is the viewport plus the always-shown horizontal scroll bar, so the area that
    // shows text is ViewportHeight pixels tall, with no frame taking any of it.
    edit->resize(640, LayoutPair::ViewportHeight + edit->horizontalScrollBar()->sizeHint().height());
    edit->show();
    return edit;
}

QTextDocument *makeDocument(const LayoutPair::Fill &fill)
{
    auto *doc = new QTextDocument;
    doc->setDefaultFont(LayoutPair::editorFont());
    fill(*doc);
    // A document opened in the editor starts without anything to undo.
    doc->clearUndoRedoStacks();
    return doc;
}

} // namespace

LayoutPair::LayoutPair(const Fill &fill, const Install &install)
    : m_reference(makeDocument(fill))
    , m_candidate(makeDocument(fill))
{
    // Asking for the layout makes the reference create Qt's default one now, before install gives
    // the other document the layout under test.
    m_reference->documentLayout();
    install(*m_candidate);
    m_referenceEdit = makeEdit(m_reference);
    m_candidateEdit = makeEdit(m_candidate);
}

LayoutPair::~LayoutPair() = default;

QFont LayoutPair::editorFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

void LayoutPair::setWidth(int width)
{
    m_width = width;
    m_referenceEdit->setLineWrapColumnOrWidth(width);
    m_candidateEdit->setLineWrapColumnOrWidth(width);
}

void LayoutPair::apply(const std::function<void(QTextDocument &)> &change)
{
    change(*m_reference);
    change(*m_candidate);
}
