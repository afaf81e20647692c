#pragma once

#include "framework/Dialogs.h"

#include <QObject>
#include <QString>

// A file dialog kept for the life of its owner: it remembers the full path
// last confirmed in it and proposes it the next time.
class TOpenDialog : public QObject
{
    Q_OBJECT

public:
    explicit TOpenDialog(QObject *owner = nullptr);

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    // Added, after a full stop, to a confirmed name that has no extension.
    QString defaultExt() const { return m_defaultExt; }
    void setDefaultExt(const QString &extension) { m_defaultExt = extension; }

    // Shows the dialog modally. True when the user confirmed; fileName() is
    // then the full path of the chosen file. A cancelled dialog changes
    // nothing.
    bool execute();

protected:
    TOpenDialog(Dialogs::FileMode mode, QObject *owner);

private:
    Dialogs::FileMode m_mode;
    QString m_fileName;
    QString m_defaultExt;
};
