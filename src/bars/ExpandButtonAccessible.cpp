/*
 * Reports the expand button by asking the open drop-down on each call. It has a screen rectangle
 * only while the drop-down draws one, and it is visible only while the menu is collapsed. Pressing
 * it expands the menu through menu mode, later.
 */
#include "bars/ExpandButtonAccessible.h"

#include "bars/DropDownMenu.h"
#include "bars/DropDownMenuAccessible.h"
#include "bars/MenuBarButton.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"

QString ExpandButtonAccessible::text(QAccessible::Text type) const
{
    // The button's hint, which it never shows.
    return type == QAccessible::Name ? QStringLiteral("Expand") : QString();
}

QRect ExpandButtonAccessible::rect() const
{
    const DropDownMenu *dropDown = menu()->dropDown();
    // Closed, or without a drawn button, it has no rectangle.
    if (!dropDown || dropDown->expandButtonRect().isEmpty())
        return {};
    const QRect local = dropDown->expandButtonRect();
    return QRect(dropDown->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State ExpandButtonAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const DropDownMenu *dropDown = menu()->dropDown();
    state.invisible = !dropDown || !dropDown->isCollapsed();
    state.hotTracked = dropDown && dropDown->isExpandButtonHot();
    return state;
}

void ExpandButtonAccessible::doAction(const QString &name)
{
    DropDownMenu *dropDown = menu()->dropDown();
    if (name != pressAction() || !dropDown)
        return;
    TActionMainMenuBar *bar = menu()->button()->bar();
    // Queued so menu mode changes outside the tool's call; with the drop-down as context, nothing
    // runs if it closes first.
    QMetaObject::invokeMethod(
        dropDown, [bar] { bar->menuMode().expand(); }, Qt::QueuedConnection);
}
