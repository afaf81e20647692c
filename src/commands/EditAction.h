#pragma once

#include "framework/Action.h"

class TRichEdit;

// An editing command: it works on the editing area while that has the
// keyboard focus.
class EditAction : public Action
{
    Q_OBJECT

public:
    explicit EditAction(QObject *owner = nullptr);

protected:
    bool handlesTarget(QObject *target) const override;
    void updateTarget(QObject *target) override;
    void executeTarget(QObject *target) override;

    virtual bool enabledFor(const TRichEdit &edit) const = 0;
    virtual void run(TRichEdit &edit) = 0;
};
