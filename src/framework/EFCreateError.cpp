/*
 * Builds the create failure as the quoted path followed by the system's reason.
 */
#include "framework/EFCreateError.h"

EFCreateError::EFCreateError(const QString &fullPath, const QString &reason)
    : Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(fullPath, reason))
{
}
