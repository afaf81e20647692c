#pragma once

#include "bars/DropDownPartAccessible.h"

#include <QMetaObject>

class ActionClientItem;

// A row of a drop-down as assistive tools see it: a menu item standing for
// one sub-item of a top-level item, whether its drop-down is open or not;
// named by its caption, pressed to choose it, with its access key and
// shortcut as key bindings. It reports when it turns enabled or disabled.
class DropDownRowAccessible : public DropDownPartAccessible
{
public:
    DropDownRowAccessible(DropDownMenuAccessible *menu, ActionClientItem *item);
    ~DropDownRowAccessible() override;
    DropDownRowAccessible(const DropDownRowAccessible &) = delete;
    DropDownRowAccessible &operator=(const DropDownRowAccessible &) = delete;

    QString text(QAccessible::Text type) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override;

    void doAction(const QString &name) override;
    // The access key, as pressed in the open drop-down, then the shortcut.
    QStringList keyBindingsForAction(const QString &name) const override;

private:
    // The row's index in the open drop-down, or -1 while it is closed.
    int index() const;
    void actionChanged();

    ActionClientItem *m_item;
    bool m_enabled;
    QMetaObject::Connection m_actionChanged;
};
