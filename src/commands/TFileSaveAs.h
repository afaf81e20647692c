#pragma once

#include "framework/Action.h"

class TFileSaveAs : public Action
{
    Q_OBJECT

public:
    explicit TFileSaveAs(QObject *owner = nullptr);
};
