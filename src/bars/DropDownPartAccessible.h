#pragma once

#include <QAccessibleInterface>

class DropDownMenuAccessible;

// What a row and the expand button of a drop-down are to assistive tools
// alike: a childless part of the menu, shown in its window, pressed to act.
// It lasts as long as the menu.
class DropDownPartAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit DropDownPartAccessible(DropDownMenuAccessible *menu);

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override { return {pressAction()}; }

protected:
    DropDownMenuAccessible *menu() const { return m_menu; }

private:
    DropDownMenuAccessible *m_menu;
};
