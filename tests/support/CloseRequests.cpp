/*
 * Turns each way of asking the main window to close into a test row and into the matching request.
 * The window's answer is judged by whether the form was deleted or hidden afterwards.
 */
#include "CloseRequests.h"

#include "commands/FileActions.h"
#include "framework/Application.h"
#include "framework/Form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace CloseRequests {

const char *name(Way way)
{
    switch (way) {
    case Way::WindowManager: return "window manager's close";
    case Way::Exit: return "Exit";
    case Way::SessionEnd: return "session end";
    }
    // Reached only for a value outside the three enumerators, such as one cast from an integer.
    return "?";
}

void addRows(const char *column, const QList<Way> &ways)
{
    QTest::addColumn<Way>(column);
    for (Way way : ways)
        QTest::newRow(name(way)) << way;
}

bool request(Form &form, Way way)
{
    // The QPointer becomes null if closing deletes the form, so the final check never touches a
    // destroyed form.
    const QPointer<Form> alive(&form);
    switch (way) {
    case Way::WindowManager: {
        QCloseEvent close;
        QCoreApplication::sendEvent(form.windowHandle(), &close);
        break;
    }
    case Way::Exit:
        if (auto *exit = form.findChild<TFileExit *>())
            exit->execute();
        else
            form.close();
        break;
    // The program's own answer is returned directly, and the window's visibility plays no part.
    case Way::SessionEnd: return Application::mayEndSession();
    }
    return !alive || !alive->isVisible();
}

} // namespace CloseRequests
