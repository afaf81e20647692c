#include "framework/TMenuItem.h"

#include "framework/Action.h"

TMenuItem::TMenuItem(QObject *owner)
    : QObject(owner)
{
}

void TMenuItem::setAction(Action *action)
{
    m_action = action;
}
