#pragma once

#include "framework/Action.h"

class TEditSelectAll : public Action
{
    Q_OBJECT

public:
    explicit TEditSelectAll(QObject *owner = nullptr);
};
