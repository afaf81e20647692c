#pragma once

#include "framework/Exception.h"

// The user stopped what a handler was doing. It unwinds like any failure,
// but the application reports nothing.
class SilentAbort : public Exception
{
public:
    SilentAbort();
};
