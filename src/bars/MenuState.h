#pragma once

// Where the menu bar's menu mode stands. Only the menu mode changes it; the
// bar, its items and the drop-downs paint from it.
struct MenuState
{
    // Menu mode is on.
    bool active = false;
    // The highlighted top-level item, or -1.
    int highlighted = -1;
    // The highlighted item's drop-down is open.
    bool open = false;
    // The highlighted row of the open drop-down, or -1.
    int row = -1;
    // A drop-down was expanded in this menu mode: the next ones open
    // expanded too.
    bool expanded = false;
    // Access keys are shown (underlined), in the bar and its drop-downs.
    bool accessKeysShown = false;

    // The top-level item whose drop-down is open, or -1.
    int openIndex() const { return open ? highlighted : -1; }

    bool operator==(const MenuState &) const = default;
};
