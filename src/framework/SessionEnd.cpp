/*
 * Lets the main window's close query decide whether the desktop session may end. The shutdown is
 * cancelled when the query refuses or throws.
 */
#include "framework/SessionEnd.h"

#include "framework/ErrorReport.h"
#include "framework/Form.h"

#include <QSessionManager>

void SessionEnd::commitData(QSessionManager &manager)
{
    // Without permission to interact, no question can be asked, so the session ends without a
    // close query.
    if (!manager.allowsInteraction())
        return;
    const bool may = mayEnd();
    manager.release();
    if (!may)
        manager.cancel();
}

bool SessionEnd::mayEnd()
{
    Form *main = Form::mainForm();
    // With no main window there is nothing to ask, and the session may end.
    if (!main)
        return true;
    try {
        return main->closeQuery();
    } catch (const std::exception &error) {
        // A close query that failed has not agreed: keep the session.
        ErrorReport::show(error);
        return false;
    }
}
