#include "commands/TFileSaveAs.h"

TFileSaveAs::TFileSaveAs(QObject *owner)
    : Action(owner)
{
}
