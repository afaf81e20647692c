#include "bars/ExpandButtonAccessible.h"

#include "bars/DropDownMenu.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"

ExpandButtonAccessible::ExpandButtonAccessible(DropDownMenu *menu)
    : m_menu(menu)
{
}

QWindow *ExpandButtonAccessible::window() const
{
    return m_menu ? m_menu->windowHandle() : nullptr;
}

QAccessibleInterface *ExpandButtonAccessible::parent() const
{
    return m_menu ? QAccessible::queryAccessibleInterface(m_menu) : nullptr;
}

QString ExpandButtonAccessible::text(QAccessible::Text type) const
{
    // The button's hint, which it never shows.
    return type == QAccessible::Name ? QStringLiteral("Expand") : QString();
}

QRect ExpandButtonAccessible::rect() const
{
    if (!m_menu || m_menu->expandButtonRect().isEmpty())
        return {};
    const QRect local = m_menu->expandButtonRect();
    return QRect(m_menu->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State ExpandButtonAccessible::state() const
{
    QAccessible::State state;
    if (!m_menu) {
        state.invalid = true;
        return state;
    }
    state.invisible = !m_menu->isCollapsed();
    state.hotTracked = m_menu->isExpandButtonHot();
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
    if (name != pressAction() || !m_menu)
        return;
    if (auto *bar = qobject_cast<TActionMainMenuBar *>(m_menu->parentWidget()))
        QMetaObject::invokeMethod(
            m_menu, [bar] { bar->menuMode().expand(); }, Qt::QueuedConnection);
}
