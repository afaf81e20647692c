/*
 * Answers assistive tools about one sub-item of a top-level item. Each call looks the row up by
 * item in the open drop-down, so one object serves whether the menu is open or closed. Name,
 * shortcut and hint come from the item; state and rectangle come from the drop-down; a press is
 * queued to menu mode. An enabled flag, kept from construction, lets a change of the item's action
 * announce only real flips of its enabled state.
 */
#include "bars/DropDownRowAccessible.h"

#include "bars/AccessKey.h"
#include "bars/DropDownMenu.h"
#include "bars/DropDownMenuAccessible.h"
#include "bars/MenuBarButton.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"
#include "framework/Action.h"
#include "framework/Application.h"
#include "layoutstore/ActionClientItem.h"

#include <QWidget>

DropDownRowAccessible::DropDownRowAccessible(DropDownMenuAccessible *menu, ActionClientItem *item)
    : DropDownPartAccessible(menu)
    , m_item(item)
    , m_enabled(DropDownMenu::isEnabled(*item))
{
    // Only a row with an action is connected. The connection is kept so the destructor can cut it,
    // since the slot captures this row and the action may outlive it.
    if (Action *action = item->action())
        m_actionChanged = QObject::connect(action, &Action::changed, action, [this] { actionChanged(); });
}

DropDownRowAccessible::~DropDownRowAccessible()
{
    QObject::disconnect(m_actionChanged);
}

void DropDownRowAccessible::actionChanged()
{
    // A tool keeps what it was told of the row, open or closed.
    if (DropDownMenu::isEnabled(*m_item) == m_enabled)
        return;
    // Flipping keeps the flag matched to the check just made; the event names only the disabled
    // bit as changed.
    m_enabled = !m_enabled;
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

int DropDownRowAccessible::index() const
{
    const DropDownMenu *dropDown = menu()->dropDown();
    if (!dropDown)
        return -1;
    // A scan by item; -1 also when no row of the open drop-down holds this item.
    for (int i = 0; i < dropDown->count(); ++i) {
        if (dropDown->row(i).item == m_item)
            return i;
    }
    return -1;
}

QString DropDownRowAccessible::text(QAccessible::Text type) const
{
    if (!isValid())
        return {};
    switch (type) {
    // Ampersands mark the access key and are not drawn, so they are dropped from the name: "&Open"
    // reads as "Open".
    case QAccessible::Name: return QString(m_item->caption()).remove(QLatin1Char('&'));
    case QAccessible::Accelerator: return DropDownMenu::shortcutText(*m_item);
    case QAccessible::Description: {
        const Action *action = m_item->action();
        return action ? Application::longHint(action->hint()) : QString();
    }
    default: return {};
    }
}

QRect DropDownRowAccessible::rect() const
{
    const int row = index();
    if (row < 0)
        return {};
    const DropDownMenu *dropDown = menu()->dropDown();
    const QRect local = dropDown->row(row).rect;
    // An empty row rectangle gives an empty rectangle, not a zero-sized one at a screen point.
    return local.isEmpty() ? QRect() : QRect(dropDown->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State DropDownRowAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const int row = index();
    const DropDownMenu *dropDown = menu()->dropDown();
    // The drop-down's one highlighted row stands for focus, selection and hot tracking at once.
    const bool highlighted = row >= 0 && dropDown->highlighted() == row;
    state.focusable = true;
    state.selectable = true;
    state.focused = highlighted;
    state.selected = highlighted;
    state.hotTracked = highlighted;
    state.disabled = !DropDownMenu::isEnabled(*m_item);
    // Closed, the row is reported invisible rather than gone, so a tool holding it still finds it.
    state.invisible = row < 0 || !dropDown->isRowShown(row);
    state.hasPopup = !m_item->items().isEmpty();
    return state;
}

void DropDownRowAccessible::doAction(const QString &name)
{
    const int row = index();
    if (name != pressAction() || row < 0)
        return;
    // Choosing runs the row's command once menu mode is left, which must not
    // happen inside the tool's call.
    DropDownMenu *dropDown = menu()->dropDown();
    // The row number is fixed now. The drop-down is the call's context, so the press is dropped if
    // the drop-down is gone before the event loop runs it.
    TActionMainMenuBar *bar = menu()->button()->bar();
    QMetaObject::invokeMethod(
        dropDown, [bar, row] { bar->menuMode().pressRow(row); }, Qt::QueuedConnection);
}

QStringList DropDownRowAccessible::keyBindingsForAction(const QString &name) const
{
    if (name != pressAction() || !isValid())
        return {};
    QStringList keys;
    // The access key is given upper-case and comes before the shortcut text.
    if (const QChar key = AccessKey::of(m_item->caption()); !key.isNull())
        keys.append(key.toUpper());
    if (const QString shortcut = DropDownMenu::shortcutText(*m_item); !shortcut.isEmpty())
        keys.append(shortcut);
    return keys;
}
