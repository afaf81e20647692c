#include "layoutstore/TActionManager.h"

TActionManager::TActionManager(QObject *owner)
    : ActionList(owner)
{
}
