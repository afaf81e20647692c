#include "bars/UsageRules.h"

#include "layoutstore/ActionBarItem.h"
#include "layoutstore/ActionBars.h"
#include "layoutstore/ActionClientItem.h"

#include <limits>

UsageRules::UsageRules(const QList<PrioritySchedule::Row> &schedule, qint32 session)
    : m_schedule(schedule)
    , m_session(session)
{
}

void UsageRules::recordUse(ActionClientItem &item)
{
    const qint32 session = item.barEntry()->bars()->sessionCount();
    for (ActionClientItem *counted = &item; counted; counted = counted->parentItem()) {
        const qint32 count = counted->usageCount();
        // A count read from a file may already stand at the top.
        if (count != -1 && count < std::numeric_limits<qint32>::max())
            counted->setUsageCount(count + 1);
        counted->setLastSession(session);
    }
}

bool UsageRules::isRecentlyUsed(const ActionClientItem &item) const
{
    if (item.usageCount() == -1 || m_schedule.isEmpty())
        return true;
    int sessions = m_schedule.last().sessions;
    for (const PrioritySchedule::Row &row : m_schedule) {
        if (row.usage.toInt() >= item.usageCount()) {
            sessions = row.sessions;
            break;
        }
    }
    // Wide enough for any session numbers a layout file may hold.
    return qint64(m_session) - item.lastSession() < sessions;
}

bool UsageRules::isHideable(ActionClientItem &item) const
{
    if (const std::optional<bool> mark = item.hideableMark())
        return *mark;
    bool hideable = item.list()->hideUnused() && !isRecentlyUsed(item);
    const ActionClients &subItems = item.items();
    for (int i = 0; hideable && i < subItems.count(); ++i)
        hideable = !keepsOwnerShown(*subItems.at(i));
    item.setHideableMark(hideable);
    return hideable;
}

bool UsageRules::keepsOwnerShown(ActionClientItem &item) const
{
    // A shown sub-item needs its owner shown to be reached, whether it is
    // recently used itself or kept by an item further down.
    if (item.isShown())
        return !isHideable(item);
    const ActionClients &subItems = item.items();
    for (int i = 0; i < subItems.count(); ++i) {
        if (keepsOwnerShown(*subItems.at(i)))
            return true;
    }
    return false;
}
