#include "editor/DocumentLayoutDriver.h"

#include "textlayout/DocumentLayout.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimerEvent>

#include <algorithm>

namespace {

// Work per slice on the program's layout, in milliseconds.
constexpr int slice = 4;
// Work per slice on Qt's layout, whose requests cost more each.
constexpr int qtSlice = 8;
// Characters Qt's layout is asked to lay out per request; a request costs
// it about one screen of text more than what it adds.
constexpr int chunk = 4000;

} // namespace

DocumentLayoutDriver::DocumentLayoutDriver(QTextEdit *edit)
    : QObject(edit)
    , m_edit(edit)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &DocumentLayoutDriver::step);
    // The area's text control asks it to show the caret after each key. The
    // area then sets its scroll bars' ranges and steps again whenever the
    // horizontal bar shows and the caret lies right of that bar's maximum
    // (a document a little wider than the view); a scroll bar repaints when
    // its step is set, even to the same value. The requests come here.
    const QList<QObject *> children = edit->children();
    const auto control = std::find_if(children.cbegin(), children.cend(), [](const QObject *child) {
        return child->inherits("QWidgetTextControl");
    });
    if (control != children.cend()
        && disconnect(*control, SIGNAL(visibilityRequest(QRectF)), edit, SLOT(_q_ensureVisible(QRectF))))
        connect(*control, SIGNAL(visibilityRequest(QRectF)), this, SLOT(ensureVisible(QRectF)));
    if (control != children.cend()
        && disconnect(*control, SIGNAL(documentSizeChanged(QSizeF)), edit, SLOT(_q_adjustScrollbars())))
        connect(*control, SIGNAL(documentSizeChanged(QSizeF)), this, SLOT(adjustScrollBars()));
    for (QScrollBar *bar : {edit->horizontalScrollBar(), edit->verticalScrollBar()}) {
        if (disconnect(bar, SIGNAL(rangeChanged(int, int)), edit, SLOT(_q_showOrHideScrollBars())))
            connect(bar, &QScrollBar::rangeChanged, this, &DocumentLayoutDriver::showOrHideScrollBars,
                    Qt::QueuedConnection);
    }
}

void DocumentLayoutDriver::watch(QTextDocument *doc)
{
    if (m_doc)
        disconnect(m_doc, nullptr, this, nullptr);
    m_doc = doc;
    connect(doc, &QTextDocument::documentLayoutChanged, this, &DocumentLayoutDriver::layoutChanged);
    layoutChanged();
    if (!m_layout) {
        m_qtLayout = doc->documentLayout();
        m_qtLayout->installEventFilter(this);
        m_position = 0;
        m_timer.start();
    }
}

void DocumentLayoutDriver::layoutChanged()
{
    stopQt();
    if (m_layout)
        disconnect(m_layout, nullptr, this, nullptr);
    m_layout = qobject_cast<DocumentLayout *>(m_doc->documentLayout());
    if (!m_layout)
        return;
    connect(m_layout, &DocumentLayout::update, this, &DocumentLayoutDriver::wake);
    connect(m_layout, &DocumentLayout::documentSizeChanged, this, &DocumentLayoutDriver::wake);
    wake();
}

bool DocumentLayoutDriver::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_qtLayout || event->type() != QEvent::Timer)
        return false;
    // Qt's layout runs its own steps on a repeating timer; its size report
    // runs on one without an interval and keeps the scroll bars up to date.
    const int id = static_cast<QTimerEvent *>(event)->timerId();
    const QList<QAbstractEventDispatcher::TimerInfo> timers =
        QAbstractEventDispatcher::instance()->registeredTimers(watched);
    for (const QAbstractEventDispatcher::TimerInfo &timer : timers) {
        if (timer.timerId == id)
            return timer.interval > 0;
    }
    return false;
}

void DocumentLayoutDriver::ensureVisible(const QRectF &rect)
{
    // The program's layout tells the scroll bars of each new size as it
    // comes, so they reach the caret without being set again; what they
    // cannot reach yet, a right-to-left view and Qt's layout get the area's
    // own handling.
    QScrollBar *across = m_edit->horizontalScrollBar();
    QScrollBar *down = m_edit->verticalScrollBar();
    const QRect r = rect.toRect();
    if (!m_layout || m_edit->isRightToLeft() || r.right() > across->maximum() + across->pageStep()
        || r.bottom() > down->maximum() + down->pageStep()) {
        QMetaObject::invokeMethod(m_edit, "_q_ensureVisible", Q_ARG(QRectF, rect));
        return;
    }
    const QSize view = m_edit->viewport()->size();
    const auto scroll = [](QScrollBar *bar, int from, int length, int shown) {
        if (from < bar->value())
            bar->setValue(from);
        else if (from + length > bar->value() + shown)
            bar->setValue(from + length - shown);
    };
    scroll(across, r.x(), r.width(), view.width());
    scroll(down, r.y(), r.height(), view.height());
}

bool DocumentLayoutDriver::barsStay(bool size) const
{
    if (m_edit->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, m_edit))
        return false;
    const QSize view = m_edit->viewport()->size();
    const QSize document = size ? m_doc->documentLayout()->documentSize().toSize() : QSize();
    const auto stays = [this](QScrollBar *bar, Qt::ScrollBarPolicy policy, int range) {
        return policy == Qt::ScrollBarAsNeeded && bar->isVisibleTo(m_edit) == (range > 0);
    };
    QScrollBar *across = m_edit->horizontalScrollBar();
    QScrollBar *down = m_edit->verticalScrollBar();
    return stays(across, m_edit->horizontalScrollBarPolicy(),
                 size ? document.width() - view.width() : across->maximum() - across->minimum())
           && stays(down, m_edit->verticalScrollBarPolicy(),
                    size ? document.height() - view.height() : down->maximum() - down->minimum());
}

void DocumentLayoutDriver::adjustScrollBars()
{
    if (!m_layout || m_edit->isRightToLeft() || !barsStay(true)) {
        QMetaObject::invokeMethod(m_edit, "_q_adjustScrollbars");
        return;
    }
    // The bars keep their places and page steps: only their ranges follow
    // the size.
    const QSize view = m_edit->viewport()->size();
    const QSize document = m_layout->documentSize().toSize();
    m_edit->horizontalScrollBar()->setRange(0, document.width() - view.width());
    m_edit->verticalScrollBar()->setRange(0, document.height() - view.height());
}

void DocumentLayoutDriver::showOrHideScrollBars()
{
    if (!barsStay(false))
        QMetaObject::invokeMethod(m_edit, "_q_showOrHideScrollBars");
}

void DocumentLayoutDriver::wake()
{
    if (m_layout && !m_layout->isComplete() && !m_timer.isActive())
        m_timer.start();
}

void DocumentLayoutDriver::step()
{
    if (m_layout)
        stepOwn();
    else if (m_qtLayout)
        stepQt();
    else
        m_timer.stop();
}

void DocumentLayoutDriver::stepOwn()
{
    if (m_layout->isComplete()) {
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
        anchor = m_doc->findBlock(m_layout->hitTest(QPointF(0, value), Qt::FuzzyHit));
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

void DocumentLayoutDriver::stepQt()
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < qtSlice) {
        const QTextBlock last = m_doc->lastBlock();
        m_position = qMin(m_position + chunk, last.position());
        m_qtLayout->blockBoundingRect(m_doc->findBlock(m_position));
        if (m_position >= last.position()) {
            stopQt();
            return;
        }
    }
}

void DocumentLayoutDriver::stopQt()
{
    if (!m_qtLayout)
        return;
    m_qtLayout->removeEventFilter(this);
    m_qtLayout = nullptr;
    m_timer.stop();
}
