#pragma once

#include "framework/Exception.h"

// A resource of the program, a window's stored design say, is missing.
class EResNotFound : public Exception
{
public:
    explicit EResNotFound(const QString &resourceName);
};
