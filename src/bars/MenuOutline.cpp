/*
 * Decides which rows a drop-down shows. A menu opens collapsed, leaving out its hideable rows,
 * only when the expanded mark is clear and it has both hideable and non-hideable rows. The
 * MenuState overloads apply this to the highlighted item's menu while a drop-down is open, and
 * give -1 when none is.
 */
#include "bars/MenuOutline.h"

bool MenuOutline::Menu::opensCollapsed(bool expanded) const
{
    if (expanded)
        return false;
    bool anyHideable = false;
    bool anyShown = false;
    for (const Row &row : rows) {
        anyHideable = anyHideable || row.hideable;
        anyShown = anyShown || !row.hideable;
    }
    // Never collapsed to nothing.
    return anyHideable && anyShown;
}

bool MenuOutline::Menu::isRowShown(int row, bool collapsed) const
{
    return !(collapsed && rows.at(row).hideable);
}

int MenuOutline::Menu::firstShownRow(bool collapsed) const
{
    for (int row = 0; row < rows.size(); ++row) {
        if (isRowShown(row, collapsed))
            return row;
    }
    return -1;
}

int MenuOutline::Menu::lastShownRow(bool collapsed) const
{
    for (int row = int(rows.size()) - 1; row >= 0; --row) {
        if (isRowShown(row, collapsed))
            return row;
    }
    return -1;
}

bool MenuOutline::isCollapsed(const MenuState &state) const
{
    // Relies on highlighted indexing a menu whenever open is set, as MenuKeys::opened ensures.
    return state.open && menus.at(state.highlighted).opensCollapsed(state.expanded);
}

bool MenuOutline::isRowShown(const MenuState &state, int row) const
{
    // Does not check state.open: with no drop-down open, isCollapsed is false and every row counts
    // as shown, but highlighted must still index a menu.
    return menus.at(state.highlighted).isRowShown(row, isCollapsed(state));
}

int MenuOutline::firstShownRow(const MenuState &state) const
{
    return state.open ? menus.at(state.highlighted).firstShownRow(isCollapsed(state)) : -1;
}

int MenuOutline::lastShownRow(const MenuState &state) const
{
    return state.open ? menus.at(state.highlighted).lastShownRow(isCollapsed(state)) : -1;
}
