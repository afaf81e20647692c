#include "framework/QtDialogs.h"

#include "framework/Application.h"
#include "framework/BackgroundTask.h"
#include "framework/Form.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QSettings>
#include <QTimer>

namespace {
QMessageBox::StandardButton standardButton(Dialogs::Button button)
{
    switch (button) {
    case Dialogs::Yes: return QMessageBox::Yes;
    case Dialogs::No: return QMessageBox::No;
    case Dialogs::Cancel: return QMessageBox::Cancel;
    case Dialogs::Ok: break;
    }
    return QMessageBox::Ok;
}

// Qt's file dialog keeps its folder history and view settings in the user's
// settings folder. This program writes no file the user did not choose, so
// the user settings live where nothing can be created: the dialog reads
// none and its writes fail.
void keepNoDialogSettings()
{
    static const bool kept = [] {
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
        return true;
    }();
    Q_UNUSED(kept);
}

// The window every box and dialog belongs to: the main window while it is on
// the screen. A box it owns stays above it, and the window takes no input
// until the box is answered. Before the window is first shown and after it
// is hidden at the end no window of the program takes input, and a box has
// no owner.
QWidget *ownerWindow()
{
    Form *main = Form::mainForm();
    if (!main || !main->isVisible())
        return nullptr;
    // A box owned by a minimized window would be hidden with it.
    if (main->isMinimized())
        main->setWindowState(main->windowState() & ~Qt::WindowMinimized);
    return main;
}

} // namespace

Dialogs::Button QtDialogs::showMessage(const Message &message)
{
    // Owned by the main window, the box disables every window of the program
    // while it is open; the active window and its focus come back after it.
    // An ownerless box leaves them usable.
    QPointer<QWidget> active = QApplication::activeWindow();
    QPointer<QWidget> focus = QApplication::focusWidget();

    QMessageBox box(message.ownerless ? nullptr : ownerWindow());
    box.setWindowModality(message.ownerless ? Qt::NonModal : Qt::ApplicationModal);
    box.setWindowTitle(message.caption);
    QString text = message.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(message.icon == Icon::Error ? QMessageBox::Critical : QMessageBox::NoIcon);
    switch (message.buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    box.setDefaultButton(standardButton(message.defaultButton));

    // QDialog::exec() would force the box modal; a loop of our own honours
    // the modality chosen above.
    int answer = QMessageBox::Cancel;
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, [&](int result) {
        answer = result;
        loop.quit();
    });
    box.show();
    loop.exec();

    if (active) {
        active->activateWindow();
        if (focus)
            focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    switch (answer) {
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    case QMessageBox::Ok: return Ok;
    default: return Cancel;
    }
}

std::optional<QString> QtDialogs::chooseFile(const FileRequest &request)
{
    const bool save = request.mode == FileMode::Save;
    keepNoDialogSettings();
    QFileDialog dialog(ownerWindow(), save ? QStringLiteral("Save As") : QStringLiteral("Open"));
    // Not the desktop's own dialog: the portal's and GTK's open dialogs take
    // only files that exist, and the portal's save dialog always asks before
    // replacing a file, with no way to turn that off. Qt's dialog takes any
    // name and replaces without a question, as the file commands expect.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Any name is taken: opening or creating the file afterwards reports a
    // bad one with the system's reason. An existing file is overwritten
    // without a question.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.fileName.isEmpty()) {
        const QFileInfo proposed(request.fileName);
        if (proposed.isAbsolute())
            dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.first();
}

void QtDialogs::waitFor(BackgroundTask &task, const QString &text)
{
    QPointer<QWidget> active = QApplication::activeWindow();
    QPointer<QWidget> focus = QApplication::focusWidget();
    QEventLoop loop;
    QObject::connect(&task, &BackgroundTask::finished, &loop, &QEventLoop::quit);
    if (task.isFinished())
        return;

    // A short wait shows nothing. Input that comes meanwhile waits in the
    // queue, as it would behind a busy window.
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (task.isFinished())
        return;

    QProgressDialog box(text, QStringLiteral("Cancel"), 0, 1000, ownerWindow());
    box.setWindowTitle(Application::title());
    box.setWindowModality(Qt::ApplicationModal);
    box.setMinimumDuration(0);
    box.setAutoClose(false);
    box.setAutoReset(false);
    box.setValue(task.permille());
    QObject::connect(&box, &QProgressDialog::canceled, &loop, [&] {
        task.cancel();
        box.hide();
    });
    QTimer update;
    QObject::connect(&update, &QTimer::timeout, &box, [&] { box.setValue(task.permille()); });
    update.start(100);
    box.show();
    if (!task.isFinished())
        loop.exec();
    update.stop();
    box.hide();

    if (active) {
        active->activateWindow();
        if (focus)
            focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}
