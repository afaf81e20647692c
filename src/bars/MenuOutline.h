#pragma once

#include "bars/MenuState.h"

#include <QList>
#include <QString>

class ActionClientItem;

// What the menu keys and the drop-downs need to know of a menu bar: its
// top-level items and the rows each one's drop-down would show, as plain
// values, with the one rule of which rows a collapsed drop-down leaves out.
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

        // Whether a drop-down of this menu opened now hides its rarely used
        // rows; `expanded` is the menu mode's expanded mark.
        bool opensCollapsed(bool expanded) const;
        bool isRowShown(int row, bool collapsed) const;
        // The first or last shown row, or -1.
        int firstShownRow(bool collapsed) const;
        int lastShownRow(bool collapsed) const;
    };
    QList<Menu> menus;

    // Whether the drop-down open in `state` hides its rarely used rows.
    bool isCollapsed(const MenuState &state) const;
    bool isRowShown(const MenuState &state, int row) const;
    // The first or last shown row of the open drop-down, or -1.
    int firstShownRow(const MenuState &state) const;
    int lastShownRow(const MenuState &state) const;
};
