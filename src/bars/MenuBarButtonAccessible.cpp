#include "bars/MenuBarButtonAccessible.h"

#include "bars/AccessKey.h"
#include "bars/DropDownMenu.h"
#include "bars/MenuBarButton.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"
#include "framework/Action.h"
#include "layoutstore/ActionClientItem.h"

MenuBarButtonAccessible::MenuBarButtonAccessible(MenuBarButton *button)
    : QAccessibleWidget(button, QAccessible::MenuItem)
{
}

MenuBarButton *MenuBarButtonAccessible::button() const
{
    return static_cast<MenuBarButton *>(widget());
}

QWidget *MenuBarButtonAccessible::openDropDown() const
{
    const MenuMode &mode = button()->bar()->menuMode();
    return mode.openIndex() == button()->index() ? mode.dropDown() : nullptr;
}

QString MenuBarButtonAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Name)
        return QString(button()->item()->caption()).remove(QLatin1Char('&'));
    return QAccessibleWidget::text(type);
}

QAccessible::State MenuBarButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const MenuState &menus = button()->bar()->menuMode().state();
    const bool highlighted = menus.active && menus.highlighted == button()->index();
    state.focusable = true;
    state.focused = highlighted && menus.row < 0;
    state.hotTracked = highlighted || button()->isHot();
    state.disabled = state.disabled || !button()->isItemEnabled();
    state.hasPopup = true;
    state.expanded = menus.openIndex() == button()->index();
    state.collapsed = !state.expanded;
    return state;
}

int MenuBarButtonAccessible::childCount() const
{
    return openDropDown() ? 1 : 0;
}

QAccessibleInterface *MenuBarButtonAccessible::child(int index) const
{
    QWidget *dropDown = openDropDown();
    return index == 0 && dropDown ? QAccessible::queryAccessibleInterface(dropDown) : nullptr;
}

int MenuBarButtonAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    QWidget *dropDown = openDropDown();
    return dropDown && child && child->object() == dropDown ? 0 : -1;
}

QStringList MenuBarButtonAccessible::actionNames() const
{
    if (!button()->isItemEnabled())
        return {};
    return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()};
}

void MenuBarButtonAccessible::doAction(const QString &name)
{
    if (!actionNames().contains(name))
        return;
    // Opening may start menu mode's loop, which must not run inside the
    // tool's call.
    MenuBarButton *item = button();
    QMetaObject::invokeMethod(
        item, [item] { item->bar()->menuMode().openMenu(item->index()); }, Qt::QueuedConnection);
}

QStringList MenuBarButtonAccessible::keyBindingsForAction(const QString &name) const
{
    const QChar key = AccessKey::of(button()->item()->caption());
    if (key.isNull() || !actionNames().contains(name))
        return {};
    return {QStringLiteral("Alt+") + key.toUpper()};
}
