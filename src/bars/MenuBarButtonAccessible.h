#pragma once

#include <QAccessibleWidget>

class DropDownMenuAccessible;
class MenuBarButton;

// A top-level item of the menu bar as assistive tools see it: a menu item
// named by its caption, whose drop-down is its one child, open or closed.
// Like a stock menu bar's items it does not say expanded or collapsed: the
// platform's bridge carries no event for that change, and a tool would keep
// an outdated answer.
class MenuBarButtonAccessible : public QAccessibleWidget
{
public:
    explicit MenuBarButtonAccessible(MenuBarButton *button);
    ~MenuBarButtonAccessible() override;
    MenuBarButtonAccessible(const MenuBarButtonAccessible &) = delete;
    MenuBarButtonAccessible &operator=(const MenuBarButtonAccessible &) = delete;

    // Made when first asked for; it goes with the item.
    DropDownMenuAccessible *menu() const;

    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    QStringList actionNames() const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &name) const override;

private:
    MenuBarButton *button() const;

    mutable QAccessible::Id m_menu = 0;
};
