#include "framework/Dialogs.h"

#include "framework/QtDialogs.h"

namespace {
Dialogs *installed = nullptr;
}

std::optional<QString> Dialogs::chooseFile(const FileRequest &request)
{
    (void)request;
    return std::nullopt;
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
