/*
 * Follows menu mode's state changes and turns each before-and-after pair into accessibility events
 * on the bar, the drop-down menus and their rows. One change is handled in a fixed order: menu
 * start, then the drop-down closing and opening or its expansion, then selection removal, then
 * focus, and menu end last. The ids of the last focused object and the selected row persist
 * between changes, so focus and selection are announced only when they move.
 */
#include "bars/MenuAnnouncer.h"

#include "bars/DropDownMenu.h"
#include "bars/DropDownMenuAccessible.h"
#include "bars/MenuBarButton.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"

#include <QApplication>

namespace {

// One overload takes an interface the bar builds itself; the other takes a widget, for which Qt
// finds the interface.
void send(QAccessibleInterface *iface, QAccessible::Event type)
{
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

void send(QObject *object, QAccessible::Event type)
{
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

} // namespace

MenuAnnouncer::MenuAnnouncer(TActionMainMenuBar *bar)
    : QObject(bar)
    , m_bar(bar)
{
    connect(&bar->menuMode(), &MenuMode::stateChanged, this, &MenuAnnouncer::stateChanged);
}

DropDownMenuAccessible *MenuAnnouncer::menu(int index) const
{
    return DropDownMenuAccessible::of(m_bar->buttons().at(index));
}

QAccessibleInterface *MenuAnnouncer::focusIn(const MenuState &state) const
{
    // Nothing has the focus while menu mode is off or while no top-level item is highlighted.
    if (!state.active || state.highlighted < 0)
        return nullptr;
    DropDownMenu *dropDown = m_bar->menuMode().dropDown();
    // With a drop-down open and a row highlighted, the focus is that row, found by its sub-item;
    // otherwise it is the highlighted top-level button.
    if (dropDown && state.row >= 0)
        return menu(state.highlighted)->row(dropDown->row(state.row).item);
    return QAccessible::queryAccessibleInterface(m_bar->buttons().at(state.highlighted));
}

void MenuAnnouncer::stateChanged(const MenuState &before, const MenuState &after)
{
    // Nothing listens; the objects need not be made.
    if (!QAccessible::isActive())
        return;
    if (after.active && !before.active)
        send(m_bar, QAccessible::MenuStart);

    // The old drop-down ends and hides before the new one shows and starts.
    if (before.openIndex() != after.openIndex()) {
        if (before.openIndex() >= 0) {
            send(menu(before.openIndex()), QAccessible::PopupMenuEnd);
            send(menu(before.openIndex()), QAccessible::ObjectHide);
        }
        if (after.openIndex() >= 0) {
            send(menu(after.openIndex()), QAccessible::ObjectShow);
            send(menu(after.openIndex()), QAccessible::PopupMenuStart);
        }
    } else if (DropDownMenu *dropDown = m_bar->menuMode().dropDown();
               dropDown && dropDown->menu().opensCollapsed(before.expanded) && !dropDown->isCollapsed()) {
        // Expanded: the rows it left out join it, the expand button goes.
        DropDownMenuAccessible *expanded = menu(after.openIndex());
        // The expand button's object stays; it is only hidden.
        send(expanded->expandButton(), QAccessible::ObjectHide);
        // Only rows left out while collapsed are announced as created; the rest were already
        // shown.
        for (int row = 0; row < dropDown->count(); ++row) {
            if (!dropDown->menu().isRowShown(row, true))
                send(expanded->row(dropDown->row(row).item), QAccessible::ObjectCreated);
        }
    }

    QAccessibleInterface *focus = focusIn(after);
    // Ids compare objects across calls; 0 stands for none.
    const QAccessible::Id focusId = focus ? QAccessible::uniqueId(focus) : 0;
    const bool onRow = focus && after.open && after.row >= 0;
    // The selection is removed once the focus leaves that row, whether for a top-level item or for
    // another row.
    if (m_selected && m_selected != (onRow ? focusId : 0)) {
        if (QAccessibleInterface *left = QAccessible::accessibleInterface(m_selected))
            send(left, QAccessible::SelectionRemove);
        m_selected = 0;
    }
    // Focus is sent only when it moves, so a repeated state repeats nothing; a focused row is also
    // selected.
    if (focus && focusId != m_focus) {
        send(focus, QAccessible::Focus);
        if (onRow) {
            send(focus, QAccessible::Selection);
            m_selected = focusId;
        }
    }
    m_focus = focusId;

    if (before.active && !after.active) {
        send(m_bar, QAccessible::MenuEnd);
        // The focus is back where it was before the menus took the keys.
        if (QWidget *widget = QApplication::focusWidget())
            send(widget, QAccessible::Focus);
    }
}
