#pragma once

#include "framework/Action.h"

// A plain action: it has no target of its own.
class TAction : public Action
{
    Q_OBJECT

public:
    explicit TAction(QObject *owner = nullptr);
};
