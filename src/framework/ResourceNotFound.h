#pragma once

#include "framework/Exception.h"

// A resource of the program, a window's stored design say, is missing.
class ResourceNotFound : public Exception
{
public:
    explicit ResourceNotFound(const QString &resourceName);
};
