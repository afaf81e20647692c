#pragma once

// Whether the desktop composes its windows, so that a window can be
// see-through.
class Compositor
{
public:
    // On Wayland always; on X11 when a compositing manager runs (XWayland's
    // window manager is one).
    static bool isActive();
};
