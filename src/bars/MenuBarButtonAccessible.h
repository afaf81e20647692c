#pragma once

#include <QAccessibleWidget>

class MenuBarButton;

// A top-level item of the menu bar as assistive tools see it: a menu item
// named by its caption, whose drop-down, while open, is its one child.
class MenuBarButtonAccessible : public QAccessibleWidget
{
public:
    explicit MenuBarButtonAccessible(MenuBarButton *button);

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
    QWidget *openDropDown() const;
};
