#include "bars/DropDownRowAccessible.h"

#include "bars/DropDownMenu.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"
#include "framework/Action.h"
#include "framework/Application.h"
#include "layoutstore/ActionClientItem.h"

#include <QWidget>

DropDownRowAccessible::DropDownRowAccessible(DropDownMenu *menu, int row)
    : m_menu(menu)
    , m_row(row)
{
}

bool DropDownRowAccessible::isValid() const
{
    return m_menu && m_row < m_menu->count();
}

QWindow *DropDownRowAccessible::window() const
{
    return m_menu ? m_menu->windowHandle() : nullptr;
}

QAccessibleInterface *DropDownRowAccessible::parent() const
{
    return m_menu ? QAccessible::queryAccessibleInterface(m_menu) : nullptr;
}

QString DropDownRowAccessible::text(QAccessible::Text type) const
{
    if (!isValid())
        return {};
    const DropDownMenu::Row &row = m_menu->row(m_row);
    switch (type) {
    case QAccessible::Name: return QString(row.item->caption()).remove(QLatin1Char('&'));
    case QAccessible::Accelerator: return m_menu->shortcutOf(m_row);
    case QAccessible::Description: return row.action ? Application::longHint(row.action->hint()) : QString();
    default: return {};
    }
}

QRect DropDownRowAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect local = m_menu->row(m_row).rect;
    return local.isEmpty() ? QRect() : QRect(m_menu->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State DropDownRowAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const bool highlighted = m_menu->highlighted() == m_row;
    state.focusable = true;
    state.selectable = true;
    state.focused = highlighted;
    state.selected = highlighted;
    state.hotTracked = highlighted;
    state.disabled = !m_menu->isRowEnabled(m_row);
    state.invisible = !m_menu->isRowShown(m_row);
    state.hasPopup = !m_menu->row(m_row).item->items().isEmpty();
    return state;
}

void *DropDownRowAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

QStringList DropDownRowAccessible::actionNames() const
{
    return {pressAction()};
}

void DropDownRowAccessible::doAction(const QString &name)
{
    if (name != pressAction() || !m_menu)
        return;
    auto *bar = qobject_cast<TActionMainMenuBar *>(m_menu->parentWidget());
    if (!bar)
        return;
    // Choosing runs the row's command once menu mode is left, which must not
    // happen inside the tool's call.
    const int row = m_row;
    QMetaObject::invokeMethod(
        m_menu, [bar, row] { bar->menuMode().pressRow(row); }, Qt::QueuedConnection);
}

QStringList DropDownRowAccessible::keyBindingsForAction(const QString &name) const
{
    if (name != pressAction() || !isValid())
        return {};
    const QString shortcut = m_menu->shortcutOf(m_row);
    return shortcut.isEmpty() ? QStringList() : QStringList{shortcut};
}
