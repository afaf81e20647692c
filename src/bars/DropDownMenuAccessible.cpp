/*
 * Exposes a menu bar button's drop-down to assistive tools as its shown rows, plus the expand
 * button as the last child while the open menu is collapsed. Row and expand-button interfaces are
 * created on first request, registered with QAccessible and kept by id. They are unregistered when
 * this object is destroyed. With the menu closed, the rows listed are the ones it would open with,
 * worked out from the bar's outline and menu mode. Geometry and hit tests need the open drop-down.
 */
#include "bars/DropDownMenuAccessible.h"

#include "bars/DropDownMenu.h"
#include "bars/DropDownRowAccessible.h"
#include "bars/ExpandButtonAccessible.h"
#include "bars/MenuBarButton.h"
#include "bars/MenuBarButtonAccessible.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"

#include <QWidget>

DropDownMenuAccessible::DropDownMenuAccessible(MenuBarButton *button)
    : m_button(button)
{
}

DropDownMenuAccessible::~DropDownMenuAccessible()
{
    // Unregisters every interface this object created, the expand button's only if it was ever
    // requested.
    for (QAccessible::Id id : std::as_const(m_rows))
        QAccessible::deleteAccessibleInterface(id);
    if (m_expandButton)
        QAccessible::deleteAccessibleInterface(m_expandButton);
}

DropDownMenuAccessible *DropDownMenuAccessible::of(MenuBarButton *button)
{
    // Found through the button's own accessible interface. If that is of another class,
    // dynamic_cast gives null and so does this.
    auto *item = dynamic_cast<MenuBarButtonAccessible *>(QAccessible::queryAccessibleInterface(button));
    return item ? item->menu() : nullptr;
}

MenuBarButton *DropDownMenuAccessible::button() const
{
    return m_button;
}

DropDownMenu *DropDownMenuAccessible::dropDown() const
{
    return m_button ? m_button->dropDown() : nullptr;
}

QWindow *DropDownMenuAccessible::window() const
{
    if (DropDownMenu *menu = dropDown())
        return menu->windowHandle();
    // Without an open drop-down, falls back to the button's top-level window.
    return m_button ? m_button->window()->windowHandle() : nullptr;
}

QAccessibleInterface *DropDownMenuAccessible::parent() const
{
    return m_button ? QAccessible::queryAccessibleInterface(m_button) : nullptr;
}

QList<ActionClientItem *> DropDownMenuAccessible::shownItems() const
{
    QList<ActionClientItem *> items;
    if (DropDownMenu *menu = dropDown()) {
        for (int i = 0; i < menu->count(); ++i) {
            if (menu->isRowShown(i))
                items.append(menu->row(i).item);
        }
    } else if (m_button) {
        // Closed: the rows it would open with in this menu mode.
        const MenuOutline::Menu menu = m_button->bar()->outline().menus.at(m_button->index());
        // Derives collapsing from the bar's menu mode, as an open menu would.
        const bool collapsed = menu.opensCollapsed(m_button->bar()->menuMode().expandedMark());
        for (int i = 0; i < menu.rows.size(); ++i) {
            if (menu.isRowShown(i, collapsed))
                items.append(menu.rows.at(i).item);
        }
    }
    return items;
}

int DropDownMenuAccessible::childCount() const
{
    const DropDownMenu *menu = dropDown();
    // The expand button counts only for an open, collapsed menu. A closed menu lists rows alone.
    return int(shownItems().size()) + (menu && menu->isCollapsed() ? 1 : 0);
}

QAccessibleInterface *DropDownMenuAccessible::child(int index) const
{
    const QList<ActionClientItem *> items = shownItems();
    if (index >= 0 && index < items.size())
        return row(items.at(index));
    const DropDownMenu *menu = dropDown();
    // With five shown rows in a collapsed menu, index 5 is the expand button and anything past it
    // is null.
    return index == items.size() && menu && menu->isCollapsed() ? expandButton() : nullptr;
}

int DropDownMenuAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // uniqueId takes a non-const pointer, hence the cast.
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child));
    const QList<ActionClientItem *> items = shownItems();
    if (id == m_expandButton) {
        const DropDownMenu *menu = dropDown();
        return menu && menu->isCollapsed() ? int(items.size()) : -1;
    }
    for (int i = 0; i < items.size(); ++i) {
        // The position among the currently shown items is the index, so it shifts when rows are
        // shown or hidden.
        if (m_rows.value(items.at(i)) == id)
            return i;
    }
    return -1;
}

QAccessibleInterface *DropDownMenuAccessible::childAt(int x, int y) const
{
    DropDownMenu *menu = dropDown();
    if (!menu)
        return nullptr;
    // x and y are screen coordinates and must be mapped into the menu before hit testing.
    const QPoint at = menu->mapFromGlobal(QPoint(x, y));
    const int index = menu->rowAt(at);
    if (index >= 0)
        return row(menu->row(index).item);
    return menu->expandButtonRect().contains(at) ? expandButton() : nullptr;
}

QRect DropDownMenuAccessible::rect() const
{
    const DropDownMenu *menu = dropDown();
    if (!menu)
        return {};
    const QRect local = menu->menuRect();
    // In screen coordinates and without the shadow.
    return QRect(menu->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State DropDownMenuAccessible::state() const
{
    QAccessible::State state;
    if (!m_button) {
        // Invalid without a button. With one, the menu is invisible while its drop-down is closed.
        state.invalid = true;
        return state;
    }
    state.invisible = !dropDown();
    return state;
}

QAccessibleInterface *DropDownMenuAccessible::row(ActionClientItem *item) const
{
    // Cached per item, so repeated queries give the same interface and id; this const method
    // therefore fills m_rows.
    auto it = m_rows.constFind(item);
    if (it == m_rows.cend()) {
        auto *row = new DropDownRowAccessible(const_cast<DropDownMenuAccessible *>(this), item);
        it = m_rows.insert(item, QAccessible::registerAccessibleInterface(row));
    }
    return QAccessible::accessibleInterface(it.value());
}

QAccessibleInterface *DropDownMenuAccessible::expandButton() const
{
    // Created and registered on first request only.
    if (!m_expandButton)
        m_expandButton = QAccessible::registerAccessibleInterface(
            new ExpandButtonAccessible(const_cast<DropDownMenuAccessible *>(this)));
    return QAccessible::accessibleInterface(m_expandButton);
}
