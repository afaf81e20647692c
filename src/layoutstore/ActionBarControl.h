#pragma once

class ActionBarItem;

// A bar that shows one entry of the layout. The action manager knows its bars
// only through this, once the layout is settled.
class ActionBarControl
{
public:
    virtual ~ActionBarControl() = default;
    // Drops the bar's item controls and makes one per item of `entry`.
    virtual void buildFrom(ActionBarItem *entry) = 0;
    // Replaces the bar's colours with a fresh default scheme from the
    // current system colours, unless the bar was given a scheme of its own.
    virtual void resetColorScheme() = 0;
};
