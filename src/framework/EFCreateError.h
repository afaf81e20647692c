#pragma once

#include "framework/Exception.h"

// A file could not be created or emptied for writing.
class EFCreateError : public Exception
{
public:
    // `reason` is the system's description of the failure.
    EFCreateError(const QString &fullPath, const QString &reason);
};
