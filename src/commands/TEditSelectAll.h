#pragma once

#include "commands/TEditAction.h"

class TEditSelectAll : public TEditAction
{
    Q_OBJECT

public:
    using TEditAction::TEditAction;

protected:
    bool enabledFor(const TRichEdit &edit) const override;
    void run(TRichEdit &edit) override;
};
