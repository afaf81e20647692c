#include "editor/DocumentLayoutDriver.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimerEvent>

namespace {

// Characters laid out per request; a request costs the layout about one
// screen of text more than what it adds.
constexpr int chunk = 4000;
// Work per slice, in milliseconds.
constexpr int slice = 8;

} // namespace

void DocumentLayoutDriver::start(QTextDocument *doc)
{
    new DocumentLayoutDriver(doc);
}

void DocumentLayoutDriver::stop(QTextDocument *doc)
{
    qDeleteAll(doc->findChildren<DocumentLayoutDriver *>(Qt::FindDirectChildrenOnly));
}

DocumentLayoutDriver::DocumentLayoutDriver(QTextDocument *doc)
    : QObject(doc)
    , m_doc(doc)
{
    doc->documentLayout()->installEventFilter(this);
    connect(&m_timer, &QTimer::timeout, this, &DocumentLayoutDriver::step);
    m_timer.start(0);
}

bool DocumentLayoutDriver::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Timer)
        return false;
    // The layout's own steps run on a repeating timer; its size report runs
    // on one without an interval and keeps the scroll bars up to date.
    const int id = static_cast<QTimerEvent *>(event)->timerId();
    const QList<QAbstractEventDispatcher::TimerInfo> timers =
        QAbstractEventDispatcher::instance()->registeredTimers(watched);
    for (const QAbstractEventDispatcher::TimerInfo &timer : timers) {
        if (timer.timerId == id)
            return timer.interval > 0;
    }
    return false;
}

void DocumentLayoutDriver::step()
{
    QAbstractTextDocumentLayout *layout = m_doc->documentLayout();
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < slice) {
        const QTextBlock last = m_doc->lastBlock();
        m_position = qMin(m_position + chunk, last.position());
        layout->blockBoundingRect(m_doc->findBlock(m_position));
        if (m_position >= last.position()) {
            m_timer.stop();
            deleteLater();
            return;
        }
    }
}
