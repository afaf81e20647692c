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

ActionClients &ActionClients::operator=(const ActionClients &other)
{
    // Only the items need a copy made by hand. A field added beside the
    // owner, the items and Settings would be left out of it: it fails this.
    struct Fields
    {
        ActionClient *owner;
        decltype(m_items) items;
        Settings settings;
    };
    static_assert(sizeof(ActionClients) == sizeof(Fields),
                  "a field of ActionClients outside Settings is not copied");

    if (this == &other)
        return *this;
    // clear() and add() forget the owner's hideable mark, as the items below
    // it change.
    clear();
    for (const auto &item : other.m_items)
        *add() = *item;
    m_settings = other.m_settings;
    return *this;
}

void ActionClients::setHideUnused(bool on)
{
    if (m_settings.hideUnused == on)
        return;
    m_settings.hideUnused = on;
    for (const auto &item : m_items)
        item->clearHideableMark();
}
