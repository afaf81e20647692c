/*
 * Builds the create failure as the quoted path followed by the system's reason.
 */
#include "framework/FileCreateError.h"

FileCreateError::FileCreateError(const QString &fullPath, const QString &reason)
    : Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(fullPath, reason))
{
}
