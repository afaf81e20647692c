#pragma once

#include "framework/Form.h"

class RecordingBar;
class TActionManager;

// For the layout store's tests, which see the action manager alone: a window
// with the main window's component names, its action manager with the
// layout file's settings and the designed bar layout, its actions, its image
// list, and in place of the two bars, bars that record what the manager asks
// of them. Nothing is built until the test calls the manager's loaded().
class RecordingWindow : public Form
{
    Q_OBJECT

public:
    RecordingWindow();
    ~RecordingWindow() override;

    template <typename T = QObject>
    T *component(const char *name) const
    {
        return qobject_cast<T *>(findComponent(QString::fromLatin1(name)));
    }

    TActionManager *manager = nullptr;
    RecordingBar *recordingMenuBar = nullptr;
    RecordingBar *recordingToolBar = nullptr;
};
