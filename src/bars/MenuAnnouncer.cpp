#include "bars/MenuAnnouncer.h"

#include "bars/DropDownMenu.h"
#include "bars/DropDownMenuAccessible.h"
#include "bars/MenuBarButton.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"
#include "framework/Action.h"

#include <QAccessible>
#include <QApplication>

namespace {

void send(QObject *object, QAccessible::Event type, int child = -1)
{
    QAccessibleEvent event(object, type);
    if (child >= 0)
        event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

} // namespace

MenuAnnouncer::MenuAnnouncer(TActionMainMenuBar *bar)
    : QObject(bar)
    , m_bar(bar)
{
    connect(&bar->menuMode(), &MenuMode::stateChanged, this, &MenuAnnouncer::stateChanged);
}

void MenuAnnouncer::stateChanged(const MenuState &before, const MenuState &after)
{
    if (after.active && !before.active)
        send(m_bar, QAccessible::MenuStart);

    DropDownMenu *dropDown = m_bar->menuMode().dropDown();
    const bool popped = dropDown != m_dropDown;
    if (popped) {
        // A closed drop-down is deleted later: it is still there to be named.
        if (m_dropDown)
            send(m_dropDown, QAccessible::PopupMenuEnd);
        m_dropDown = dropDown;
        if (dropDown) {
            send(dropDown, QAccessible::PopupMenuStart);
            watchRows(dropDown);
        }
    }

    if (after.active) {
        if (dropDown && after.row >= 0 && (popped || after.row != before.row)) {
            const int child = DropDownMenuAccessible::childIndexOfRow(*dropDown, after.row);
            send(dropDown, QAccessible::Focus, child);
            send(dropDown, QAccessible::Selection, child);
        } else if (after.row < 0 && after.highlighted >= 0
                   && (!before.active || before.highlighted != after.highlighted || before.row >= 0)) {
            send(m_bar->buttons().at(after.highlighted), QAccessible::Focus);
        }
    } else if (before.active) {
        send(m_bar, QAccessible::MenuEnd);
        // The focus is back where it was before the menus took the keys.
        if (QWidget *focus = QApplication::focusWidget())
            send(focus, QAccessible::Focus);
    }
}

void MenuAnnouncer::watchRows(DropDownMenu *menu)
{
    for (int row = 0; row < menu->count(); ++row) {
        Action *action = menu->row(row).action;
        if (!action)
            continue;
        connect(action, &Action::changed, menu, [menu, row, enabled = menu->isRowEnabled(row)]() mutable {
            if (menu->isRowEnabled(row) == enabled)
                return;
            enabled = !enabled;
            const int child = DropDownMenuAccessible::childIndexOfRow(*menu, row);
            if (child < 0)
                return;
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent event(menu, changed);
            event.setChild(child);
            QAccessible::updateAccessibility(&event);
        });
    }
}
