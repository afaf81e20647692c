#include "editor/DocumentLayoutDriver.h"

#include "textlayout/DocumentLayout.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Work per slice, in milliseconds.
constexpr int slice = 4;

} // namespace

DocumentLayoutDriver::DocumentLayoutDriver(QTextEdit *edit)
    : QObject(edit)
    , m_edit(edit)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &DocumentLayoutDriver::step);
}

void DocumentLayoutDriver::watch(QTextDocument *doc)
{
    if (m_layout)
        disconnect(m_layout, nullptr, this, nullptr);
    m_layout = qobject_cast<DocumentLayout *>(doc->documentLayout());
    if (!m_layout)
        return;
    connect(m_layout, &DocumentLayout::update, this, &DocumentLayoutDriver::wake);
    connect(m_layout, &DocumentLayout::documentSizeChanged, this, &DocumentLayoutDriver::wake);
    wake();
}

void DocumentLayoutDriver::wake()
{
    if (m_layout && !m_layout->isComplete() && !m_timer.isActive())
        m_timer.start();
}

void DocumentLayoutDriver::step()
{
    if (!m_layout || m_layout->isComplete()) {
        m_timer.stop();
        return;
    }
    // The paragraph at the top of the view, and where it stands before the
    // slice.
    QScrollBar *bar = m_edit->verticalScrollBar();
    const int value = bar->value();
    QTextBlock anchor;
    qreal before = 0;
    if (value > 0) {
        anchor = m_edit->document()->findBlock(m_layout->hitTest(QPointF(0, value), Qt::FuzzyHit));
        before = m_layout->blockBoundingRect(anchor).top();
    }
    const bool done = m_layout->layoutStep(slice);
    if (anchor.isValid()) {
        const qreal after = m_layout->blockBoundingRect(anchor).top();
        if (after != before)
            bar->setValue(value + qRound(after - before));
    }
    if (done)
        m_timer.stop();
}
