/*
 * Carries the command bars' layout through one run. loaded first fills m_record's bars from the
 * designed layout. If a layout file exists in the start-up directory, it then replaces the record
 * with the file's contents, builds the bar controls from the record and counts one more session.
 * exiting writes the record back. m_layoutDirectory also shows whether loaded has run: until then
 * the path is empty and exiting writes nothing.
 */
#include "layoutstore/TActionManager.h"

#include "framework/Application.h"
#include "framework/Dialogs.h"
#include "framework/Form.h"
#include "layoutstore/ActionBarControl.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/LayoutFile.h"
#include "layoutstore/LayoutReader.h"
#include "layoutstore/LayoutWriter.h"
#include "layoutstore/StreamError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

TActionManager::TActionManager(QObject *owner)
    : ActionList(owner)
{
}

// Only the file name, style and position are taken; the record's bars, images and name keep their
// values.
void TActionManager::setSettings(const Settings &settings)
{
    m_record.fileName = settings.fileName;
    m_record.styleName = settings.styleName;
    m_record.left = settings.left;
    m_record.top = settings.top;
}

QString TActionManager::layoutPath() const
{
    if (m_layoutDirectory.isEmpty())
        return QString();
    return QDir(m_layoutDirectory).filePath(m_record.fileName);
}

void TActionManager::loaded()
{
    // The designed layout goes in first, so it stays in the record whenever the file is missing or
    // cannot be read.
    if (Form *form = Form::ownerOf(this))
        m_storedLayout.build(m_record.actionBars, *form);
    m_record.name = objectName();
    // Fixed for the run: the file dialogs may change the current directory.
    m_layoutDirectory = QDir::currentPath();

    const QString path = layoutPath();
    if (LayoutFile::exists(path))
        readLayoutFile(path);
    else
        buildBars();

    ActionBars &bars = m_record.actionBars;
    // A file may hold the largest number; the count must not wrap.
    if (bars.sessionCount() < std::numeric_limits<qint32>::max())
        bars.setSessionCount(bars.sessionCount() + 1);
    // Each bar control gets its colour scheme reset after the bars are built; entries whose bar is
    // not an ActionBarControl are skipped.
    for (int i = 0; i < bars.count(); ++i) {
        if (auto *bar = dynamic_cast<ActionBarControl *>(bars.at(i)->actionBar()))
            bar->resetColorScheme();
    }
}

void TActionManager::exiting()
{
    if (m_layoutDirectory.isEmpty() || m_record.fileName.isEmpty())
        return;
    writeLayoutFile();
}

void TActionManager::readLayoutFile(const QString &path)
{
    const QByteArray data = LayoutFile::read(path);

    // Read over a copy: the layout only changes when the whole file is good.
    LayoutRecord read = m_record;
    try {
        LayoutReader::read(data, read, Form::ownerOf(this));
    } catch (const StreamError &) {
        // The session number reached is kept, whatever else is dropped.
        m_record.actionBars.setSessionCount(read.actionBars.sessionCount());
        // m_record still holds the designed layout here, so the bars are built from it.
        buildBars();
        Dialogs::Message message;
        message.text = QStringLiteral("Error loading previously saved settings file: %1\n"
                                      "Would you like to delete it?")
                           .arg(QFileInfo(path).fileName());
        message.caption = QStringLiteral("Error");
        message.buttons = Dialogs::Buttons::YesNo;
        message.icon = Dialogs::Icon::Error;
        message.defaultButton = Dialogs::Yes;
        // Whatever the answer, the designed layout is in use for this run; Yes only removes the
        // file.
        if (Dialogs::current().showMessage(message) == Dialogs::Yes)
            QFile::remove(path);
        return;
    }
    m_record = read;
    setObjectName(m_record.name);
    buildBars();
}

void TActionManager::buildBars()
{
    const ActionBars &bars = m_record.actionBars;
    for (int i = 0; i < bars.count(); ++i) {
        if (auto *bar = dynamic_cast<ActionBarControl *>(bars.at(i)->actionBar()))
            bar->buildFrom(bars.at(i));
    }
}

void TActionManager::writeLayoutFile()
{
    m_record.name = objectName();
    const QString path = layoutPath();
    // Short-circuit: nothing is written when the file may not be replaced, and that case, like a
    // failed write, shows the message.
    if (LayoutFile::mayReplace(path) && LayoutFile::write(path, LayoutWriter::write(m_record)))
        return;
    Dialogs::Message message;
    message.text = QStringLiteral("Unable to save settings");
    message.caption = Application::title();
    Dialogs::current().showMessage(message);
}
