/*
 * Gives the base dialog behaviour and one switch, for the whole process, between the real Qt
 * dialogs and dialogs a test installs.
 */
#include "framework/Dialogs.h"

#include "framework/BackgroundTask.h"
#include "framework/QtDialogs.h"

#include <QEventLoop>

namespace {
Dialogs *installed = nullptr;
}

std::optional<QString> Dialogs::chooseFile(const FileRequest &request)
{
    (void)request;
    return std::nullopt;
}

void Dialogs::waitFor(BackgroundTask &task, const QString &text)
{
    (void)text;
    QEventLoop loop;
    QObject::connect(&task, &BackgroundTask::finished, &loop, &QEventLoop::quit);
    // The check comes after the connect, so a task that has already ended skips the loop and the
    // loop is never entered waiting for nothing.
    if (!task.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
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
