#pragma once

#include <QList>
#include <QObject>

class Action;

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

private:
    QList<Action *> m_actions;
};
