#include "framework/QtDialogs.h"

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
