/*
 * Builds the missing-resource message, naming the resource.
 */
#include "framework/EResNotFound.h"

EResNotFound::EResNotFound(const QString &resourceName)
    : Exception(QStringLiteral("Resource %1 not found").arg(resourceName))
{
}
