/*
 * Routes key, mouse and focus-out events through stages from one application-wide event filter,
 * created on first use. The stages are tried in the fixed order. Within a stage, each registered
 * handler is tried in registration order, and the first to take the event stops it from reaching
 * normal delivery. The focused-control stage has no handlers and is decided here by the platform
 * rules.
 */
#include "framework/KeyPath.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Guarded, so remove after the filter has been destroyed with the application finds null and does
// nothing.
QPointer<KeyPath> path;

bool isRoutedEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::FocusOut: return true;
    default: return false;
    }
}

} // namespace

KeyPath::KeyPath(QObject *parent)
    : QObject(parent)
{
}

KeyPath &KeyPath::instance()
{
    if (!path) {
        path = new KeyPath(qApp);
        qApp->installEventFilter(path);
    }
    return *path;
}

void KeyPath::add(Stage stage, KeyStage *handler)
{
    m_entries.append({stage, handler});
}

void KeyPath::remove(KeyStage *handler)
{
    if (path)
        path->m_entries.removeIf([handler](const Entry &entry) { return entry.handler == handler; });
}

std::optional<KeyPath::Stage> KeyPath::route(QWidget *receiver, QEvent *event)
{
    for (Stage stage : order) {
        if (stage == Stage::FocusedControl) {
            if (focusedControlTakes(receiver, event))
                return stage;
            continue;
        }
        // A stage may end menu mode and so drop itself from the list.
        const QList<Entry> entries = m_entries;
        for (const Entry &entry : entries) {
            // The loop runs over a copy and rechecks membership. A handler dropped by an earlier
            // offer is skipped, and the loop never walks a list that is changing.
            if (entry.stage == stage && m_entries.contains(entry) && entry.handler->offer(receiver, event))
                return stage;
        }
    }
    return std::nullopt;
}

bool KeyPath::focusedControlTakes(QWidget *receiver, QEvent *event)
{
    // Only the first delivery of a press counts, and none while a popup is open, so a key bubbling
    // up through parents is judged once.
    if (event->type() != QEvent::KeyPress || !isFirstDelivery(receiver) || QApplication::activePopupWidget())
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // The keypad flag is masked so that keypad keys compare like the main keys.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_F10 && mods == Qt::ShiftModifier) {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(0, 0),
                                  receiver->mapToGlobal(QPoint(0, 0)), Qt::NoModifier);
        QCoreApplication::sendEvent(receiver, &request);
        return true;
    }
    const QString text = key->text();
    // Alt+F is taken as a system key; Ctrl+Alt+F and Alt with no printable text are not.
    return (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !text.isEmpty()
           && text.front().isPrint();
}

bool KeyPath::isFirstDelivery(const QWidget *receiver)
{
    const QWidget *focus = QApplication::focusWidget();
    return receiver == (focus ? focus : QApplication::activeWindow());
}

bool KeyPath::eventFilter(QObject *watched, QEvent *event)
{
    // Non-widget receivers and unlisted event types pass untouched; returning true swallows the
    // event.
    if (!watched->isWidgetType() || !isRoutedEvent(event))
        return false;
    return route(static_cast<QWidget *>(watched), event).has_value();
}
