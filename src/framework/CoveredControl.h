#pragma once

// A control that other controls may lie over (bars across its top or bottom
// edge). The window tells it, after every placement, how many pixels are
// covered at each edge, so that it keeps its content out of them.
class CoveredControl
{
public:
    virtual ~CoveredControl() = default;
    virtual void setCovered(int top, int bottom) = 0;
};
