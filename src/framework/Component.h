#pragma once

// The steps a window's component takes part in beyond being created: the
// after-load step, run once the whole design has been read, and the exit
// step, run once by the program's shutdown after hints are off, while every
// window and component still exists.
class Component
{
public:
    virtual ~Component() = default;
    virtual void loaded() {}
    virtual void exiting() {}
};
