/*
 * Declares the paste command as an action with an optional owner.
 */
#pragma once

#include "framework/Action.h"

class TEditPaste : public Action
{
    Q_OBJECT

public:
    explicit TEditPaste(QObject *owner = nullptr);
};
