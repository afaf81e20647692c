#pragma once

#include "commands/TFileAction.h"

class TFileSaveAs : public TFileAction
{
    Q_OBJECT

public:
    using TFileAction::TFileAction;
};
