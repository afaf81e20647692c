#pragma once

#include "framework/Action.h"

class TFileExit : public Action
{
    Q_OBJECT

public:
    explicit TFileExit(QObject *owner = nullptr);
};
