#include "framework/Dialogs.h"

#include "framework/QtDialogs.h"

namespace {
Dialogs *installed = nullptr;
}

Dialogs &Dialogs::current()
{
    static QtDialogs real;
    return installed ? *installed : real;
}

void Dialogs::setCurrent(Dialogs *dialogs)
{
    installed = dialogs;
}
