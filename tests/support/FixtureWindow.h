#pragma once

#include "framework/Form.h"

#include <QHash>

class CountingAction;
class QTextEdit;
class RecordingBar;
class ShortcutRouter;
class TActionMainMenuBar;
class TActionManager;
class TActionToolBar;

// The main window's design with stand-in commands: its bars, editing area,
// image list and action manager with the layout file's settings and the
// designed bar layout, and the ten designed actions as counting actions. The
// edit commands start disabled, as with an empty editing area. The glyphs are
// plain squares of distinct hues, easy to find in what the bars paint.
class FixtureWindow : public Form
{
    Q_OBJECT

public:
    enum class Bars {
        // The program's bars, built from the designed layout; the editing
        // area has the focus and keys are routed as in the program.
        Designed,
        // Bars that record what the action manager asks of them; nothing is
        // built until the test calls the manager's loaded().
        Recording,
    };

    explicit FixtureWindow(Bars bars = Bars::Designed);
    ~FixtureWindow() override;

    CountingAction *action(const char *name) const { return m_actions.value(QByteArray(name)); }
    // The name of the one action that has carried out its command, or empty.
    QString executedAction() const;
    void resetCounts();

    template <typename T = QObject>
    T *component(const char *name) const
    {
        return qobject_cast<T *>(findComponent(QString::fromLatin1(name)));
    }

    TActionManager *manager = nullptr;
    QTextEdit *editor = nullptr;
    // Bars::Designed.
    TActionMainMenuBar *menuBar = nullptr;
    TActionToolBar *toolBar = nullptr;
    // Bars::Recording.
    RecordingBar *recordingMenuBar = nullptr;
    RecordingBar *recordingToolBar = nullptr;

private:
    void buildDesignedBars();

    QHash<QByteArray, CountingAction *> m_actions;
    ShortcutRouter *m_router = nullptr;
};
