/*
 * Declares the undo command as an action with an optional owner.
 */
#pragma once

#include "framework/Action.h"

class TEditUndo : public Action
{
    Q_OBJECT

public:
    explicit TEditUndo(QObject *owner = nullptr);
};
