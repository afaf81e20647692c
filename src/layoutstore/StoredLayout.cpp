/*
 * Turns the name-based bar layout into live ActionBars entries: each bar gets an entry bound to
 * the window's component of that name, and under it action entries or menu entries with their own
 * action entries. All names are resolved against the form when build runs.
 */
#include "layoutstore/StoredLayout.h"

#include "framework/Action.h"
#include "framework/Form.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/ActionBars.h"
#include "layoutstore/ActionClientItem.h"

namespace {

void addAction(ActionClients &list, const Form &form, const QString &name)
{
    // The entry is added before the lookup, so a name that finds no Action still leaves a blank
    // entry.
    ActionClientItem *item = list.add();
    auto *action = qobject_cast<Action *>(form.findComponent(name));
    if (!action)
        return;
    item->setImageIndex(action->imageIndex());
    item->setShortcut(action->shortcut());
    item->setAction(action);
}

void addMenu(ActionClients &list, const Form &form, const StoredLayout::Item &menu)
{
    ActionClientItem *entry = list.add();
    entry->setCaption(menu.caption);
    for (const QString &name : menu.actions)
        addAction(entry->items(), form, name);
}

} // namespace

void StoredLayout::build(ActionBars &actionBars, const Form &form) const
{
    // Clearing first makes each call replace the entries rather than append to them.
    actionBars.clear();
    for (const Bar &bar : bars) {
        ActionBarItem *entry = actionBars.add();
        entry->setActionBar(form.findComponent(bar.actionBar));
        for (const Item &item : bar.items) {
            if (item.action.isEmpty())
                addMenu(entry->items(), form, item);
            else
                addAction(entry->items(), form, item.action);
        }
    }
}
