#pragma once

#include "framework/Exception.h"

// A file could not be opened for reading.
class FileOpenError : public Exception
{
public:
    // `reason` is the system's description of the failure.
    FileOpenError(const QString &fullPath, const QString &reason);
};
