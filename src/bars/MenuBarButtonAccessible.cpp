/*
 * Exposes a menu bar button to assistive tools. Its name is the item's caption without ampersands,
 * and its state combines the menu mode's shared state with the button's hot and enabled flags. Its
 * single child is the drop-down's interface, registered on first use and kept by id. Actions exist
 * only for an item with a visible sub-item, and performing one queues a call into menu mode.
 */
#include "bars/MenuBarButtonAccessible.h"

#include "bars/AccessKey.h"
#include "bars/DropDownMenuAccessible.h"
#include "bars/MenuBarButton.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"
#include "framework/Action.h"
#include "layoutstore/ActionClientItem.h"

MenuBarButtonAccessible::MenuBarButtonAccessible(MenuBarButton *button)
    : QAccessibleWidget(button, QAccessible::MenuItem)
{
}

MenuBarButtonAccessible::~MenuBarButtonAccessible()
{
    // Only an interface that menu() registered is deleted; an id of 0 means it was never made.
    if (m_menu)
        QAccessible::deleteAccessibleInterface(m_menu);
}

MenuBarButton *MenuBarButtonAccessible::button() const
{
    return static_cast<MenuBarButton *>(widget());
}

DropDownMenuAccessible *MenuBarButtonAccessible::menu() const
{
    if (!m_menu)
        m_menu = QAccessible::registerAccessibleInterface(new DropDownMenuAccessible(button()));
    // Looked up by id each time rather than kept as a pointer, since Qt's accessibility cache owns
    // the object.
    return static_cast<DropDownMenuAccessible *>(QAccessible::accessibleInterface(m_menu));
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
    // With a row of the drop-down highlighted, say row 2, the button is still hot-tracked but no
    // longer reports focus.
    state.focused = highlighted && menus.row < 0;
    state.hotTracked = highlighted || button()->isHot();
    // A menu that cannot open reads as disabled even when its widget is enabled.
    state.disabled = state.disabled || !button()->isItemEnabled();
    state.hasPopup = true;
    return state;
}

int MenuBarButtonAccessible::childCount() const
{
    // The drop-down counts as a child whether open or closed, so the shape of the tree never
    // changes.
    return 1;
}

QAccessibleInterface *MenuBarButtonAccessible::child(int index) const
{
    return index == 0 ? menu() : nullptr;
}

int MenuBarButtonAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child && child == menu() ? 0 : -1;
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
    // A caption whose access key is "f" gives "Alt+F"; no access key, or an action not offered,
    // gives no binding.
    if (key.isNull() || !actionNames().contains(name))
        return {};
    return {QStringLiteral("Alt+") + key.toUpper()};
}
