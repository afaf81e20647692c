#pragma once

#include "framework/ActionList.h"
#include "framework/Component.h"
#include "layoutstore/ActionBars.h"
#include "layoutstore/PrioritySchedule.h"

class TImageList;

// The window's action list. It also keeps the command bars' layout and
// carries it across sessions in its layout file.
class TActionManager : public ActionList, public Component
{
    Q_OBJECT

public:
    explicit TActionManager(QObject *owner = nullptr);

    TImageList *images() const { return m_images; }
    void setImages(TImageList *images) { m_images = images; }

    ActionBars &actionBars() { return m_actionBars; }
    const ActionBars &actionBars() const { return m_actionBars; }
    const PrioritySchedule &prioritySchedule() const { return m_prioritySchedule; }

private:
    TImageList *m_images = nullptr;
    ActionBars m_actionBars;
    PrioritySchedule m_prioritySchedule;
};
