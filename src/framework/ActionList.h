#pragma once

#include <QList>
#include <QObject>

#include "framework/Action.h"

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
    bool executeShortCut(ShortCut shortCut, bool *ran);

private:
    QList<Action *> m_actions;
};
