/*
 * Keeps an item's place in the layout tree. Both barEntry and clearHideableMark climb through
 * parentItem until they reach an item whose list belongs to a bar entry. setAction fills in only
 * the fields the item leaves blank. Any change to the usage data drops the cached hideable answers
 * on the way up.
 */
#include "layoutstore/ActionClientItem.h"

#include "layoutstore/ActionBarItem.h"

ActionClientItem::ActionClientItem(ActionClients *list)
    : m_list(list)
{
}

ActionBarItem *ActionClientItem::barEntry() const
{
    const ActionClientItem *item = this;
    // The loop stops at the top-level item, whose list is owned by the bar entry, which is why the
    // cast to ActionBarItem holds.
    while (ActionClientItem *above = item->parentItem())
        item = above;
    return static_cast<ActionBarItem *>(item->list()->owner());
}

void ActionClientItem::setAction(Action *action)
{
    m_action = action;
    if (!action)
        return;
    // Only empty or zero fields are filled, so the item's own values win over the action's.
    if (m_caption.isEmpty())
        m_caption = action->caption();
    // Only over 0: an item stored without a glyph (-1) keeps none.
    if (m_imageIndex == 0)
        m_imageIndex = action->imageIndex();
    if (m_shortcut.isEmpty())
        m_shortcut = action->shortcut();
    if (m_helpContext == 0)
        m_helpContext = action->helpContext();
}

void ActionClientItem::setUsageCount(qint32 count)
{
    m_usageCount = count;
    clearHideableMark();
}

void ActionClientItem::setLastSession(qint32 session)
{
    m_lastSession = session;
    clearHideableMark();
}

void ActionClientItem::clearHideableMark()
{
    // The answers of the owning items depend on this one, so each of them is reset.
    for (ActionClientItem *item = this; item; item = item->parentItem())
        item->m_hideable.answer.reset();
}

bool ActionClientItem::isSeparator() const
{
    return !m_action && (m_caption == QLatin1String("-") || m_caption == QLatin1String("|"));
}

bool ActionClientItem::isShown() const
{
    // An item without an action depends only on its own switch.
    return isVisible() && (!m_action || m_action->isVisible());
}
