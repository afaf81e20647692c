/*
 * Builds the open failure as the quoted path followed by the system's reason.
 */
#include "framework/FileOpenError.h"

FileOpenError::FileOpenError(const QString &fullPath, const QString &reason)
    : Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(fullPath, reason))
{
}
