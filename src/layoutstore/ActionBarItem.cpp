#include "layoutstore/ActionBarItem.h"

ActionBarItem::ActionBarItem(ActionBars *bars)
    : m_bars(bars)
{
}

void ActionBarItem::assign(const ActionBarItem &other)
{
    assignClient(other);
    m_actionBar = other.m_actionBar;
    m_autoSize = other.m_autoSize;
    m_glyphLayout = other.m_glyphLayout;
}
