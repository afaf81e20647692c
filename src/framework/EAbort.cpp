/*
 * Gives the abort exception its fixed message through the Exception base.
 */
#include "framework/EAbort.h"

EAbort::EAbort()
    : Exception(QStringLiteral("Operation aborted"))
{
}
