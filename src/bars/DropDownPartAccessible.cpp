/*
 * Gives the rows and expand button of a drop-down their shared tie to the menu: each is valid,
 * shown in a window and parented only through it.
 */
#include "bars/DropDownPartAccessible.h"

#include "bars/DropDownMenuAccessible.h"

DropDownPartAccessible::DropDownPartAccessible(DropDownMenuAccessible *menu)
    : m_menu(menu)
{
}

bool DropDownPartAccessible::isValid() const
{
    return m_menu->isValid();
}

QWindow *DropDownPartAccessible::window() const
{
    return m_menu->window();
}

QAccessibleInterface *DropDownPartAccessible::parent() const
{
    return m_menu;
}

void *DropDownPartAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only the action interface is offered, so a tool can press a part but reaches nothing else
    // through it.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}
