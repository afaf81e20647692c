/*
 * Declares the copy command as an action with an optional owner.
 */
#pragma once

#include "framework/Action.h"

class TEditCopy : public Action
{
    Q_OBJECT

public:
    explicit TEditCopy(QObject *owner = nullptr);
};
