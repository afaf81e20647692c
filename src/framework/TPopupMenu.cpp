#include "framework/TPopupMenu.h"

TPopupMenu::TPopupMenu(QObject *owner)
    : QObject(owner)
{
}
