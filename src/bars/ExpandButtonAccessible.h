#pragma once

#include "bars/DropDownPartAccessible.h"

// The expand button at the foot of a collapsed drop-down, as a push button;
// it is shown while the menu is collapsed.
class ExpandButtonAccessible : public DropDownPartAccessible
{
public:
    using DropDownPartAccessible::DropDownPartAccessible;

    QString text(QAccessible::Text type) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::PushButton; }
    QAccessible::State state() const override;

    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};
