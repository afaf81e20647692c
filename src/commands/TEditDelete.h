/*
 * Declares the delete command as an action with an optional owner.
 */
#pragma once

#include "framework/Action.h"

class TEditDelete : public Action
{
    Q_OBJECT

public:
    explicit TEditDelete(QObject *owner = nullptr);
};
