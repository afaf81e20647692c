#pragma once

class QObject;

// A component that wants to hear when another component, or a window of the
// application such as the hint window, goes away.
class ComponentObserver
{
public:
    virtual ~ComponentObserver() = default;
    virtual void notification(QObject *removed) = 0;
};
