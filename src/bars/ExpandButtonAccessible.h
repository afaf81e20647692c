#pragma once

#include <QAccessibleInterface>

class DropDownMenuAccessible;

// The expand button at the foot of a collapsed drop-down, as a push button;
// it lasts as long as its menu and is shown while the menu is collapsed.
class ExpandButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit ExpandButtonAccessible(DropDownMenuAccessible *menu);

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
    QAccessible::Role role() const override { return QAccessible::PushButton; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    DropDownMenuAccessible *m_menu;
};
