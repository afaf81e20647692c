#include "layoutstore/ActionBars.h"

#include "layoutstore/ActionBarItem.h"

ActionBars::ActionBars() = default;

ActionBars::~ActionBars() = default;

ActionBarItem *ActionBars::add()
{
    m_entries.push_back(std::make_unique<ActionBarItem>(this));
    return m_entries.back().get();
}

void ActionBars::clear()
{
    m_entries.clear();
}

void ActionBars::assign(const ActionBars &other)
{
    clear();
    for (const auto &entry : other.m_entries)
        add()->assign(*entry);
    m_sessionCount = other.m_sessionCount;
    m_showHints = other.m_showHints;
    m_hintShortCuts = other.m_hintShortCuts;
    m_customizable = other.m_customizable;
}
