/*
 * Builds the message from the name, for example "Resource MAINICON not found".
 */
#include "framework/ResourceNotFound.h"

ResourceNotFound::ResourceNotFound(const QString &resourceName)
    : Exception(QStringLiteral("Resource %1 not found").arg(resourceName))
{
}
