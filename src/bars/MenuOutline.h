#pragma once

#include "bars/MenuState.h"

#include <QList>
#include <QString>

class ActionClientItem;

// What the menu keys need to know of a menu bar: its top-level items and
// the rows each one's drop-down would show, as plain values.
struct MenuOutline
{
    struct Row
    {
        QString caption;
        // Rarely used: left out of a collapsed drop-down.
        bool hideable = false;
        // Where the row comes from; the keys never look at it.
        ActionClientItem *item = nullptr;
    };
    struct Menu
    {
        QString caption;
        bool shown = true;
        // The visible sub-items; a menu without any does not open.
        QList<Row> rows;
    };
    QList<Menu> menus;

    // Whether the drop-down open in `state` hides its rarely used rows.
    bool isCollapsed(const MenuState &state) const;
    bool isRowShown(const MenuState &state, int row) const;
    // The first or last shown row of the open drop-down, or -1.
    int firstShownRow(const MenuState &state) const;
    int lastShownRow(const MenuState &state) const;
    // Whether a drop-down of `menu` opened now would be collapsed.
    bool opensCollapsed(int menu, bool expanded) const;
};
