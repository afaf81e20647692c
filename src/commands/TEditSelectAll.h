/*
 * Declares select all as an edit action that reuses its base's constructors and overrides
 * enabledFor() and run().
 */
#pragma once

#include "commands/EditAction.h"

class TEditSelectAll : public EditAction
{
    Q_OBJECT

public:
    using EditAction::EditAction;

protected:
    bool enabledFor(const TRichEdit &edit) const override;
    void run(TRichEdit &edit) override;
};
