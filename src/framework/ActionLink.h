#pragma once

#include "framework/Action.h"

#include <QObject>
#include <QPointer>

#include <functional>

// Ties a surface item (a menu item, a bar button) to its action: the item
// hears of every change of the action at once and executes it when clicked.
class ActionLink : public QObject
{
    Q_OBJECT

public:
    // `changed` runs on linking and after every later change of the action.
    explicit ActionLink(std::function<void()> changed, QObject *parent = nullptr);

    Action *action() const { return m_action; }
    void setAction(Action *action);

    // A click on the item: executes the action when it is enabled. Returns
    // whether the action ran.
    bool click();

private:
    QPointer<Action> m_action;
    std::function<void()> m_changed;
    QMetaObject::Connection m_connection;
};
