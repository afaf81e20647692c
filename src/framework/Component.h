#pragma once

class QObject;

// The steps a window's component takes part in beyond being created: the
// after-load step, run once the whole design has been read, and the
// notification that another component, or an application window such as the
// hint window, goes away.
class Component
{
public:
    virtual ~Component() = default;
    virtual void loaded() {}
    virtual void notification(QObject *removed) { (void)removed; }
};
