#pragma once

#include "framework/Exception.h"

// A file could not be created or emptied for writing.
class FileCreateError : public Exception
{
public:
    // `reason` is the system's description of the failure.
    FileCreateError(const QString &fullPath, const QString &reason);
};
