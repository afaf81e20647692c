#include "commands/TFileExit.h"

#include "framework/Form.h"

void TFileExit::executeTarget(QObject *target)
{
    (void)target;
    // The owner of the window's actions is the main window.
    for (QObject *o = parent(); o; o = o->parent()) {
        if (auto *form = qobject_cast<Form *>(o)) {
            form->close();
            return;
        }
    }
}
