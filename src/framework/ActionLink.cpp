/*
 * Links an item to one action at a time, passing every change of that action to the item's
 * callback and running it on a click.
 */
#include "framework/ActionLink.h"

#include "framework/Action.h"

ActionLink::ActionLink(std::function<void()> changed, QObject *parent)
    : QObject(parent)
    , m_changed(std::move(changed))
{
}

void ActionLink::setAction(Action *action)
{
    // Only one action's changes ever reach the callback, because the old link goes first.
    disconnect(m_connection);
    m_action = action;
    if (action)
        m_connection = connect(action, &Action::changed, this, [this] { m_changed(); });
    m_changed();
}

bool ActionLink::click()
{
    return m_action && m_action->isEnabled() && m_action->execute();
}
