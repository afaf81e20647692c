#pragma once

#include "framework/Action.h"

class TFileOpen : public Action
{
    Q_OBJECT

public:
    explicit TFileOpen(QObject *owner = nullptr);
};
