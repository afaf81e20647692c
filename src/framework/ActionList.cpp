/*
 * Keeps each action in at most one list at a time, moving it on add, and offers a key to the
 * actions in list order.
 */
#include "framework/ActionList.h"

#include "framework/Action.h"

ActionList::ActionList(QObject *owner)
    : QObject(owner)
{
}

ActionList::~ActionList()
{
    // The back pointers are cleared so that actions that outlive the list no longer point at it.
    for (Action *action : std::as_const(m_actions))
        action->m_list = nullptr;
}

void ActionList::addAction(Action *action)
{
    if (action->m_list == this)
        return;
    if (action->m_list)
        action->m_list->removeAction(action);
    action->m_list = this;
    m_actions.append(action);
}

void ActionList::removeAction(Action *action)
{
    if (m_actions.removeOne(action))
        action->m_list = nullptr;
}

bool ActionList::handles(const Handler &handler, Action *action)
{
    bool handled = false;
    if (handler)
        handler(action, handled);
    return handled;
}

bool ActionList::executeShortcut(const QKeySequence &shortcut, bool *ran)
{
    for (Action *action : std::as_const(m_actions)) {
        // The first match wins, so a later action with the same shortcut is never tried.
        if (action->shortcut() == shortcut) {
            *ran = action->execute();
            return true;
        }
    }
    *ran = false;
    return false;
}
