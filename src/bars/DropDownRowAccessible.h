#pragma once

#include <QAccessibleInterface>
#include <QMetaObject>

class ActionClientItem;
class DropDownMenuAccessible;

// A row of a drop-down as assistive tools see it: a menu item standing for
// one sub-item of a top-level item, whether its drop-down is open or not;
// named by its caption, pressed to choose it, with its access key and
// shortcut as key bindings. It reports when it turns enabled or disabled.
class DropDownRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    DropDownRowAccessible(DropDownMenuAccessible *menu, ActionClientItem *item);
    ~DropDownRowAccessible() override;
    DropDownRowAccessible(const DropDownRowAccessible &) = delete;
    DropDownRowAccessible &operator=(const DropDownRowAccessible &) = delete;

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
    // The access key, as pressed in the open drop-down, then the shortcut.
    QStringList keyBindingsForAction(const QString &name) const override;

private:
    // The row's index in the open drop-down, or -1 while it is closed.
    int index() const;
    void actionChanged();

    DropDownMenuAccessible *m_menu;
    ActionClientItem *m_item;
    bool m_enabled;
    QMetaObject::Connection m_actionChanged;
};
