#pragma once

#include "mainwindow/TForm1.h"

#include <QHash>

class Action;
class QTextEdit;

// What a stand-in command does: it keeps the enabled state it is told and
// counts its updates and what it carried out.
struct StandIn
{
    bool enabledRule = true;
    int updates = 0;
    int executed = 0;
};

// The program's main window, TForm1 made from its design (in an empty
// directory, so with the designed bars), with stand-ins where the bars'
// tests must control or see what lies beyond the bars: the commands only
// count, through the action manager's update and execute handlers, and the
// edit commands start disabled, as with an empty editing area; the glyphs
// are plain squares of distinct hues, easy to find in what the bars paint.
// Keys are routed as in the program; the editing area has the focus.
class TestWindow : public TForm1
{
    Q_OBJECT

public:
    TestWindow();

    Action *action(const char *name) const;
    StandIn &standIn(const char *name) { return m_standIns[QLatin1String(name)]; }
    // The name of the one command that has carried out its work, or empty.
    QString executedAction() const;
    void resetCounts();

    template <typename T = QObject>
    T *component(const char *name) const
    {
        return qobject_cast<T *>(findComponent(QString::fromLatin1(name)));
    }

    TActionMainMenuBar *const menuBar;
    TActionToolBar *const toolBar;
    QTextEdit *const editor;
    TActionManager *const manager;

private:
    QHash<QString, StandIn> m_standIns;
};
