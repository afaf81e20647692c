/*
 * Maps the bars' widgets to accessible interfaces. The menu bar and toolbar get Qt's plain widget
 * interface with a menu bar or toolbar role. Menu bar buttons and tool buttons get their own
 * interface classes. Any other object gets nullptr, leaving it to other factories.
 */
#include "bars/BarsAccessibleFactory.h"

#include "bars/MenuBarButton.h"
#include "bars/MenuBarButtonAccessible.h"
#include "bars/TActionMainMenuBar.h"
#include "bars/TActionToolBar.h"
#include "bars/ToolButton.h"
#include "bars/ToolButtonAccessible.h"
#include "framework/Action.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface *create(const QString &, QObject *object)
{
    if (auto *bar = qobject_cast<TActionMainMenuBar *>(object))
        return new QAccessibleWidget(bar, QAccessible::MenuBar);
    if (auto *button = qobject_cast<MenuBarButton *>(object))
        return new MenuBarButtonAccessible(button);
    if (auto *bar = qobject_cast<TActionToolBar *>(object))
        return new QAccessibleWidget(bar, QAccessible::ToolBar);
    if (auto *button = qobject_cast<ToolButton *>(object))
        return new ToolButtonAccessible(button);
    return nullptr;
}

} // namespace

namespace BarsAccessibleFactory {

void install()
{
    // A function-local static is initialised once, so repeated calls register the factory only
    // once.
    static const bool installed = [] {
        QAccessible::installFactory(create);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace BarsAccessibleFactory
