#include "framework/TMenuItem.h"

TMenuItem::TMenuItem(QObject *owner)
    : QObject(owner)
{
}
