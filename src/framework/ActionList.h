#pragma once

#include <QList>
#include <QObject>

#include "framework/Action.h"

#include <functional>

// An ordered list of actions owned by a window. The order is the order in
// which a shortcut is searched.
class ActionList : public QObject
{
    Q_OBJECT

public:
    explicit ActionList(QObject *owner = nullptr);
    ~ActionList() override;

    void addAction(Action *action);
    void removeAction(Action *action);
    const QList<Action *> &actions() const { return m_actions; }

    // Offers a key: the first action whose shortcut it is executes. Returns
    // whether an action matched and, in `ran`, whether it ran.
    bool executeShortcut(const QKeySequence &shortcut, bool *ran);

    // The list's own handling of its actions' updates and executions, which
    // comes before an action's search for its target: a handler that sets
    // `handled` ends the update or the execution there. A window's design
    // gives none; tests stand in for the commands with them.
    using Handler = std::function<void(Action *action, bool &handled)>;
    void setOnUpdate(Handler handler) { m_onUpdate = std::move(handler); }
    void setOnExecute(Handler handler) { m_onExecute = std::move(handler); }

private:
    friend class Action;

    static bool handles(const Handler &handler, Action *action);

    QList<Action *> m_actions;
    Handler m_onUpdate;
    Handler m_onExecute;
};
