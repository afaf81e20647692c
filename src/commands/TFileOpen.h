#pragma once

#include "commands/TFileAction.h"

class TFileOpen : public TFileAction
{
    Q_OBJECT

public:
    using TFileAction::TFileAction;
};
