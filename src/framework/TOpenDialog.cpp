/*
 * Asks the current Dialogs object for a file in the stored mode, proposing the last confirmed
 * path, and keeps the normalised answer.
 */
#include "framework/TOpenDialog.h"

#include <QDir>
#include <QFileInfo>

TOpenDialog::TOpenDialog(QObject *owner)
    : TOpenDialog(Dialogs::FileMode::Open, owner)
{
}

TOpenDialog::TOpenDialog(Dialogs::FileMode mode, QObject *owner)
    : QObject(owner)
    , m_mode(mode)
{
}

bool TOpenDialog::execute()
{
    std::optional<QString> chosen = Dialogs::current().chooseFile({m_mode, m_fileName});
    if (!chosen || chosen->isEmpty())
        return false;
    QString name = QDir::cleanPath(QFileInfo(*chosen).absoluteFilePath());
    // With defaultExt rtf, report becomes report.rtf but my.notes is kept.
    if (!m_defaultExt.isEmpty() && !QFileInfo(name).fileName().contains(u'.'))
        name += u'.' + m_defaultExt;
    m_fileName = name;
    return true;
}
