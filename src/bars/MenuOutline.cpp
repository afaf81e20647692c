#include "bars/MenuOutline.h"

bool MenuOutline::opensCollapsed(int menu, bool expanded) const
{
    if (expanded || menu < 0 || menu >= menus.size())
        return false;
    bool anyHideable = false;
    bool anyShown = false;
    for (const Row &row : menus.at(menu).rows) {
        anyHideable = anyHideable || row.hideable;
        anyShown = anyShown || !row.hideable;
    }
    // Never collapsed to nothing.
    return anyHideable && anyShown;
}

bool MenuOutline::isCollapsed(const MenuState &state) const
{
    return state.open && opensCollapsed(state.highlighted, state.expanded);
}

bool MenuOutline::isRowShown(const MenuState &state, int row) const
{
    return !(isCollapsed(state) && menus.at(state.highlighted).rows.at(row).hideable);
}

int MenuOutline::firstShownRow(const MenuState &state) const
{
    if (!state.open)
        return -1;
    const qsizetype count = menus.at(state.highlighted).rows.size();
    for (int row = 0; row < count; ++row) {
        if (isRowShown(state, row))
            return row;
    }
    return -1;
}

int MenuOutline::lastShownRow(const MenuState &state) const
{
    if (!state.open)
        return -1;
    for (int row = int(menus.at(state.highlighted).rows.size()) - 1; row >= 0; --row) {
        if (isRowShown(state, row))
            return row;
    }
    return -1;
}
