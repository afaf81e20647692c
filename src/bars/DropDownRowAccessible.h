#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class DropDownMenu;

// A row of an open drop-down as assistive tools see it: a menu item named by
// its caption, its shortcut as key binding, pressed to choose it.
class DropDownRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    DropDownRowAccessible(DropDownMenu *menu, int row);

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &name) const override;

private:
    QPointer<DropDownMenu> m_menu;
    int m_row;
};
