/*
 * Runs the application's idle step. It sends pointer-left and pointer-entered events when the
 * control under the cursor changes. It then sets the status hint, either from given text or from
 * the nearest control up the parent chain with a non-empty "hint" property. Last, it updates the
 * action of each visible action-linked control in visible, enabled windows. A std::exception from
 * any of these is shown through ErrorReport instead of leaving the idle step.
 */
#include "framework/IdleWork.h"

#include "framework/Action.h"
#include "framework/ActionControl.h"
#include "framework/Application.h"
#include "framework/ErrorReport.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace {

// Recurses only into visible child widgets and skips child windows, so hidden parts of a window
// never have their actions updated.
void updateActionsOf(QWidget *control)
{
    if (auto *linked = dynamic_cast<ActionControl *>(control)) {
        if (Action *action = linked->action())
            action->update();
    }
    const QObjectList children = control->children();
    for (QObject *child : children) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow() && widget->isVisible())
            updateActionsOf(widget);
    }
}

} // namespace

IdleWork::IdleWork(QObject *parent)
    : QObject(parent)
{
}

void IdleWork::run()
{
    work(true, std::nullopt);
}

void IdleWork::run(const std::optional<QString> &hint)
{
    work(false, hint);
}

void IdleWork::setHint(const QString &hint)
{
    if (m_hint == hint)
        return;
    m_hint = hint;
    emit hintChanged(hint);
}

QString IdleWork::longHint(const QString &hint)
{
    // Only the first bar splits: "Open|Open a file" gives "Open a file" and "a|b|c" gives "b|c".
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void IdleWork::work(bool hintFromPointer, const std::optional<QString> &given)
{
    // The hint is worked out once and set only when it changes: setting it
    // repaints the status bar, and a repaint brings the next idle moment.
    try {
        followPointer();

        if (m_hintsOn && given) {
            setHint(*given);
        } else if (m_hintsOn && hintFromPointer) {
            QString hint;
            // Walks from the control under the pointer up its parents until one has a hint; with
            // no pointer control or no hint anywhere, the hint becomes empty.
            for (QWidget *control = m_pointerControl; control; control = control->parentWidget()) {
                hint = control->property("hint").toString();
                if (!hint.isEmpty())
                    break;
            }
            setHint(longHint(hint));
        }

        updateActions();
    } catch (const std::exception &error) {
        ErrorReport::show(error);
    }
}

void IdleWork::followPointer()
{
    QWidget *under = QApplication::widgetAt(QCursor::pos());
    // Nothing is sent while the pointer stays over the same control, or over no control.
    if (under == m_pointerControl)
        return;
    // The guarded pointer reads null once the previous control is destroyed, so no leave event
    // goes to a deleted widget.
    if (QWidget *left = m_pointerControl) {
        QEvent leave(Application::PointerLeft);
        QCoreApplication::sendEvent(left, &leave);
    }
    m_pointerControl = under;
    if (under) {
        QEvent enter(Application::PointerEntered);
        QCoreApplication::sendEvent(under, &enter);
    }
}

void IdleWork::updateActions()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && window->isEnabled())
            updateActionsOf(window);
    }
}
