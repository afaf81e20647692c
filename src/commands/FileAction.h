#pragma once

#include "framework/Action.h"

// A file command: any object will do as its target, and it never changes
// its own enabled state.
class FileAction : public Action
{
    Q_OBJECT

public:
    explicit FileAction(QObject *owner = nullptr);

protected:
    bool handlesTarget(QObject *target) const override;
};
