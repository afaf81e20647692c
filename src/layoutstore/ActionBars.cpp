#include "layoutstore/ActionBars.h"

#include "layoutstore/ActionBarItem.h"

ActionBars::ActionBars() = default;

ActionBars::~ActionBars() = default;

ActionBars::ActionBars(const ActionBars &other)
{
    *this = other;
}

ActionBarItem *ActionBars::add()
{
    m_entries.push_back(std::make_unique<ActionBarItem>(this));
    return m_entries.back().get();
}

void ActionBars::clear()
{
    m_entries.clear();
}

ActionBars &ActionBars::operator=(const ActionBars &other)
{
    // Only the entries need a copy made by hand. A field added beside them
    // and Settings would be left out of it: it fails this.
    struct Fields
    {
        decltype(m_entries) entries;
        Settings settings;
    };
    static_assert(sizeof(ActionBars) == sizeof(Fields),
                  "a field of ActionBars outside Settings is not copied");

    if (this == &other)
        return *this;
    clear();
    for (const auto &entry : other.m_entries)
        *add() = *entry;
    m_settings = other.m_settings;
    return *this;
}
