#include "bars/ExpandButtonAccessible.h"

#include "bars/DropDownMenu.h"
#include "bars/DropDownMenuAccessible.h"
#include "bars/MenuBarButton.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"

ExpandButtonAccessible::ExpandButtonAccessible(DropDownMenuAccessible *menu)
    : m_menu(menu)
{
}

bool ExpandButtonAccessible::isValid() const
{
    return m_menu->isValid();
}

QWindow *ExpandButtonAccessible::window() const
{
    return m_menu->window();
}

QAccessibleInterface *ExpandButtonAccessible::parent() const
{
    return m_menu;
}

QString ExpandButtonAccessible::text(QAccessible::Text type) const
{
    // The button's hint, which it never shows.
    return type == QAccessible::Name ? QStringLiteral("Expand") : QString();
}

QRect ExpandButtonAccessible::rect() const
{
    const DropDownMenu *menu = m_menu->dropDown();
    if (!menu || menu->expandButtonRect().isEmpty())
        return {};
    const QRect local = menu->expandButtonRect();
    return QRect(menu->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State ExpandButtonAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const DropDownMenu *menu = m_menu->dropDown();
    state.invisible = !menu || !menu->isCollapsed();
    state.hotTracked = menu && menu->isExpandButtonHot();
    return state;
}

void *ExpandButtonAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

QStringList ExpandButtonAccessible::actionNames() const
{
    return {pressAction()};
}

void ExpandButtonAccessible::doAction(const QString &name)
{
    DropDownMenu *menu = m_menu->dropDown();
    if (name != pressAction() || !menu)
        return;
    TActionMainMenuBar *bar = m_menu->button()->bar();
    QMetaObject::invokeMethod(
        menu, [bar] { bar->menuMode().expand(); }, Qt::QueuedConnection);
}
