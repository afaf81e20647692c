#pragma once

class TPopupMenu;

// A control with a context menu of its own, whose items' shortcuts are
// offered before the window's actions while the control or a child of it
// has the focus.
class ContextMenuControl
{
public:
    virtual ~ContextMenuControl() = default;
    virtual TPopupMenu *popupMenu() const = 0;
};
