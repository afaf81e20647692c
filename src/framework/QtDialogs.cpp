#include "framework/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

Dialogs::Button QtDialogs::showMessage(const Message &message)
{
    QMessageBox box;
    box.setWindowTitle(message.caption);
    box.setText(message.text);
    box.setIcon(message.icon == Icon::Error ? QMessageBox::Critical : QMessageBox::NoIcon);
    switch (message.buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    case QMessageBox::Ok:
        return Ok;
    default:
        return Cancel;
    }
}

std::optional<QString> QtDialogs::chooseFile(const FileRequest &request)
{
    const bool save = request.mode == FileMode::Save;
    QFileDialog dialog(QApplication::activeWindow(),
                       save ? QStringLiteral("Save As") : QStringLiteral("Open"));
    // Qt's own dialog looks the same on every desktop, and a test can reach
    // and fill it.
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
