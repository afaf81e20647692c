#pragma once

#include "framework/Action.h"
#include "framework/Form.h"

#include <QHash>

class QTextEdit;
class ShortcutRouter;
class TActionMainMenuBar;
class TActionManager;
class TActionToolBar;

// An action that accepts any target, keeps the enabled state it is told and
// counts its updates and what it carried out.
class CountingAction : public Action
{
    Q_OBJECT

public:
    using Action::Action;

    bool enabledRule = true;
    int updates = 0;
    int executed = 0;

protected:
    bool handlesTarget(QObject *) const override { return true; }
    void updateTarget(QObject *) override
    {
        ++updates;
        setEnabled(enabledRule);
    }
    void executeTarget(QObject *) override { ++executed; }
};

// A window with the ten commands, both bars built from the designed layout,
// an editor with the focus and the key routing of the program.
class BarsWindow : public Form
{
    Q_OBJECT

public:
    BarsWindow();
    ~BarsWindow() override;

    CountingAction *action(const char *name) const { return m_actions.value(QByteArray(name)); }
    // The name of the one action that has carried out its command, or empty.
    QString executedAction() const;
    void resetCounts();

    TActionManager *manager = nullptr;
    TActionMainMenuBar *menuBar = nullptr;
    TActionToolBar *toolBar = nullptr;
    QTextEdit *editor = nullptr;

private:
    QHash<QByteArray, CountingAction *> m_actions;
    ShortcutRouter *m_router = nullptr;
};
