/*
 * An Exception with a fixed message for a user-stopped operation.
 */
#include "framework/SilentAbort.h"

SilentAbort::SilentAbort()
    : Exception(QStringLiteral("Operation aborted"))
{
}
