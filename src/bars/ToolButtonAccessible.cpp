/*
 * Shows a toolbar button to assistive tools as a button. Its name, description, hot state and
 * single press action come from the button and its action.
 */
#include "bars/ToolButtonAccessible.h"

#include "bars/ToolButton.h"
#include "framework/Action.h"
#include "framework/Application.h"
#include "layoutstore/ActionClientItem.h"

ToolButtonAccessible::ToolButtonAccessible(ToolButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

ToolButton *ToolButtonAccessible::button() const
{
    // The widget is always the ToolButton given to the constructor, so the cast holds.
    return static_cast<ToolButton *>(widget());
}

QString ToolButtonAccessible::text(QAccessible::Text type) const
{
    switch (type) {
    // Ampersand markers are removed from the name.
    case QAccessible::Name: return QString(button()->item()->caption()).remove(QLatin1Char('&'));
    case QAccessible::Description:
        // Without an action, the description is empty.
        if (const Action *action = button()->action())
            return Application::longHint(action->hint());
        return {};
    default: return QAccessibleWidget::text(type);
    }
}

QAccessible::State ToolButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.hotTracked = button()->isHot();
    return state;
}

QStringList ToolButtonAccessible::actionNames() const
{
    return {pressAction()};
}

void ToolButtonAccessible::doAction(const QString &name)
{
    if (name != pressAction() || !button()->isEnabled())
        return;
    // The command may run a modal dialog, which must not run inside the
    // tool's call.
    ToolButton *pressed = button();
    // Queued, so the click runs from the event loop after doAction has returned. The lambda keeps
    // the button that was pressed.
    QMetaObject::invokeMethod(
        pressed, [pressed] { pressed->click(); }, Qt::QueuedConnection);
}
