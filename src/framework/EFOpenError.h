#pragma once

#include "framework/Exception.h"

// A file could not be opened for reading.
class EFOpenError : public Exception
{
public:
    // `reason` is the system's description of the failure.
    EFOpenError(const QString &fullPath, const QString &reason);
};
