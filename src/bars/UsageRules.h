#pragma once

#include "layoutstore/PrioritySchedule.h"

#include <QList>

class ActionClientItem;

// How the items' usage data decide which drop-down rows are rarely used.
class UsageRules
{
public:
    // `session` is the current session number; both stay fixed for a session.
    UsageRules(const QList<PrioritySchedule::Row> &schedule, qint32 session);

    // A use of `item`: it and every item owning it count it in the session
    // of its layout.
    static void recordUse(ActionClientItem &item);

    bool isRecentlyUsed(const ActionClientItem &item) const;
    // Kept in the item's mark until its usage data or its list change.
    bool isHideable(ActionClientItem &item) const;

private:
    bool keepsOwnerShown(ActionClientItem &item) const;

    QList<PrioritySchedule::Row> m_schedule;
    qint32 m_session;
};
