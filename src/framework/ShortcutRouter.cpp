/*
 * Joins the key path as its shortcut stage on construction and leaves it on destruction. offer
 * turns a first-delivered key press into a shortcut and hands it to route, which tries the context
 * menus up the focus chain, then the focused window's action lists, then the main window's when it
 * is enabled.
 */
#include "framework/ShortcutRouter.h"

#include "framework/ActionList.h"
#include "framework/ContextMenuControl.h"
#include "framework/Form.h"
#include "framework/Shortcuts.h"
#include "framework/TPopupMenu.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

TPopupMenu *contextMenuOf(QWidget *widget)
{
    auto *control = dynamic_cast<ContextMenuControl *>(widget);
    return control ? control->popupMenu() : nullptr;
}

// The window's action lists in creation order; the first action with the
// shortcut ends the search whether or not it ran.
bool executeInWindow(Form *form, const QKeySequence &shortcut)
{
    // A list that knows the shortcut reports through ran whether it executed; a false here lets
    // route go on to the main window.
    for (QObject *component : form->components()) {
        auto *list = qobject_cast<ActionList *>(component);
        bool ran = false;
        if (list && list->executeShortcut(shortcut, &ran))
            return ran;
    }
    return false;
}

} // namespace

ShortcutRouter::ShortcutRouter(QObject *parent)
    : QObject(parent)
{
    KeyPath::instance().add(KeyPath::Stage::Shortcuts, this);
}

ShortcutRouter::~ShortcutRouter()
{
    KeyPath::remove(this);
}

bool ShortcutRouter::route(QWidget *focus, const QKeySequence &shortcut)
{
    for (QWidget *w = focus; w; w = w->parentWidget()) {
        // The innermost menu holding the shortcut takes it, even when that item is disabled.
        if (TPopupMenu *menu = contextMenuOf(w); menu && menu->takeShortcut(shortcut))
            return true;
    }
    // focus must not be null, since its window is read here.
    if (auto *form = qobject_cast<Form *>(focus->window()); form && executeInWindow(form, shortcut))
        return true;
    Form *main = Form::mainForm();
    return main && main->isEnabled() && executeInWindow(main, shortcut);
}

bool ShortcutRouter::offer(QWidget *widget, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // Routed once, and only in program windows without an open menu.
    if (!KeyPath::isFirstDelivery(widget) || QApplication::activePopupWidget()
        || !qobject_cast<Form *>(widget->window()))
        return false;
    const QKeySequence shortcut = Shortcuts::fromKeyEvent(*static_cast<QKeyEvent *>(event));
    return !shortcut.isEmpty() && route(widget, shortcut);
}
