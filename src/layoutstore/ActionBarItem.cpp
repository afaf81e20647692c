/*
 * Makes a bar entry that refers back to the layout holding it.
 */
#include "layoutstore/ActionBarItem.h"

ActionBarItem::ActionBarItem(ActionBars *bars)
    : m_bars(bars)
{
}
