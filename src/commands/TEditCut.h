/*
 * Declares the cut command as an action with an optional owner.
 */
#pragma once

#include "framework/Action.h"

class TEditCut : public Action
{
    Q_OBJECT

public:
    explicit TEditCut(QObject *owner = nullptr);
};
