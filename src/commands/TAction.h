#pragma once

#include "framework/Action.h"

// A plain action: it accepts no target and so goes disabled at its first
// update.
class TAction : public Action
{
    Q_OBJECT

public:
    explicit TAction(QObject *owner = nullptr);
};
