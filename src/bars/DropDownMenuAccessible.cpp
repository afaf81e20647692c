#include "bars/DropDownMenuAccessible.h"

#include "bars/DropDownMenu.h"
#include "bars/DropDownRowAccessible.h"
#include "bars/ExpandButtonAccessible.h"
#include "bars/MenuBarButton.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"

DropDownMenuAccessible::DropDownMenuAccessible(DropDownMenu *menu)
    : QAccessibleWidget(menu, QAccessible::PopupMenu)
{
}

DropDownMenuAccessible::~DropDownMenuAccessible()
{
    for (QAccessible::Id id : std::as_const(m_rows))
        QAccessible::deleteAccessibleInterface(id);
    if (m_expandButton)
        QAccessible::deleteAccessibleInterface(m_expandButton);
}

DropDownMenu *DropDownMenuAccessible::menu() const
{
    return static_cast<DropDownMenu *>(widget());
}

QAccessibleInterface *DropDownMenuAccessible::parent() const
{
    // The top-level item it drops from, as with any menu of a menu bar.
    if (auto *bar = qobject_cast<TActionMainMenuBar *>(menu()->parentWidget())) {
        const MenuMode &mode = bar->menuMode();
        if (mode.dropDown() == menu() && mode.openIndex() >= 0)
            return QAccessible::queryAccessibleInterface(bar->buttons().at(mode.openIndex()));
    }
    return QAccessibleWidget::parent();
}

int DropDownMenuAccessible::childIndexOfRow(const DropDownMenu &menu, int row)
{
    if (row < 0 || row >= menu.count() || !menu.isRowShown(row))
        return -1;
    int index = 0;
    for (int i = 0; i < row; ++i)
        index += menu.isRowShown(i) ? 1 : 0;
    return index;
}

int DropDownMenuAccessible::childCount() const
{
    int count = menu()->isCollapsed() ? 1 : 0;
    for (int i = 0; i < menu()->count(); ++i)
        count += menu()->isRowShown(i) ? 1 : 0;
    return count;
}

QAccessibleInterface *DropDownMenuAccessible::child(int index) const
{
    if (index < 0)
        return nullptr;
    int shown = 0;
    for (int i = 0; i < menu()->count(); ++i) {
        if (menu()->isRowShown(i) && shown++ == index)
            return rowInterface(i);
    }
    return index == shown && menu()->isCollapsed() ? expandButtonInterface() : nullptr;
}

int DropDownMenuAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child));
    if (id == m_expandButton && menu()->isCollapsed())
        return childCount() - 1;
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        if (it.value() == id)
            return childIndexOfRow(*menu(), it.key());
    }
    return -1;
}

QAccessibleInterface *DropDownMenuAccessible::childAt(int x, int y) const
{
    const QPoint at = menu()->mapFromGlobal(QPoint(x, y));
    const int row = menu()->rowAt(at);
    if (row >= 0)
        return rowInterface(row);
    if (menu()->expandButtonRect().contains(at))
        return expandButtonInterface();
    return nullptr;
}

QAccessibleInterface *DropDownMenuAccessible::rowInterface(int row) const
{
    auto it = m_rows.constFind(row);
    if (it == m_rows.cend())
        it = m_rows.insert(row,
                           QAccessible::registerAccessibleInterface(new DropDownRowAccessible(menu(), row)));
    return QAccessible::accessibleInterface(it.value());
}

QAccessibleInterface *DropDownMenuAccessible::expandButtonInterface() const
{
    if (!m_expandButton)
        m_expandButton = QAccessible::registerAccessibleInterface(new ExpandButtonAccessible(menu()));
    return QAccessible::accessibleInterface(m_expandButton);
}
