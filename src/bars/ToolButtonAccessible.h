#pragma once

#include <QAccessibleWidget>

class ToolButton;

// A toolbar button as assistive tools see it: a button named by its caption,
// described by its action's long hint, pressed as a click presses it.
class ToolButtonAccessible : public QAccessibleWidget
{
public:
    explicit ToolButtonAccessible(ToolButton *button);

    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &name) override;

private:
    ToolButton *button() const;
};
