#include "layoutstore/ActionClients.h"

#include "layoutstore/ActionClientItem.h"

ActionClients::ActionClients(ActionClient *owner)
    : m_owner(owner)
{
}

ActionClients::~ActionClients() = default;

ActionClientItem *ActionClients::add()
{
    m_items.push_back(std::make_unique<ActionClientItem>(this));
    if (ActionClientItem *above = m_owner->asItem())
        above->clearHideableMark();
    return m_items.back().get();
}

void ActionClients::clear()
{
    m_items.clear();
    if (ActionClientItem *above = m_owner->asItem())
        above->clearHideableMark();
}

void ActionClients::assign(const ActionClients &other)
{
    clear();
    for (const auto &item : other.m_items)
        add()->assign(*item);
    m_captionOptions = other.m_captionOptions;
    m_hideUnused = other.m_hideUnused;
    m_autoHotKeys = other.m_autoHotKeys;
    m_smallIcons = other.m_smallIcons;
    m_customizable = other.m_customizable;
}

void ActionClients::setHideUnused(bool on)
{
    if (m_hideUnused == on)
        return;
    m_hideUnused = on;
    for (const auto &item : m_items)
        item->clearHideableMark();
}
