#pragma once

#include "framework/Action.h"

// An action that accepts any target, keeps the enabled state it is told and
// counts its updates and what it carried out.
class CountingAction : public Action
{
    Q_OBJECT

public:
    using Action::Action;

    bool enabledRule = true;
    int updates = 0;
    int executed = 0;

protected:
    bool handlesTarget(QObject *) const override { return true; }
    void updateTarget(QObject *) override
    {
        ++updates;
        setEnabled(enabledRule);
    }
    void executeTarget(QObject *) override { ++executed; }
};
