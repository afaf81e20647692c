#pragma once

#include "framework/Form.h"
#include "layoutstore/ActionBarControl.h"

class TActionManager;

// A bar that records what the action manager asked of it.
class RecordingBar : public QObject, public ActionBarControl
{
    Q_OBJECT

public:
    using QObject::QObject;

    void buildFrom(ActionBarItem *entry) override;
    void resetColorScheme() override { ++schemeResets; }

    QList<ActionBarItem *> builtFrom;
    int schemeResets = 0;
    // The session number at each build: bars are built before it rises.
    QList<int> sessionAtBuild;
};

// The window the layout belongs to, with the components the layout refers to
// by name: the ten actions, the image list and both bars. Its action manager
// has the main window's design: the layout file's settings and bar layout.
class TestWindow : public Form
{
    Q_OBJECT

public:
    explicit TestWindow(const QString &name = QStringLiteral("Form1"));

    TActionManager *manager = nullptr;
    RecordingBar *toolBar = nullptr;
    RecordingBar *menuBar = nullptr;

    template <typename T = QObject>
    T *component(const char *name) const
    {
        return qobject_cast<T *>(findComponent(QString::fromLatin1(name)));
    }
};
