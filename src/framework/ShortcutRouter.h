#pragma once

#include "framework/Action.h"
#include "framework/KeyPath.h"

#include <QObject>

class QWidget;

// The shortcut stage of the key path: a key press in a program window is
// offered as a shortcut first to the context menus of the focused control
// and its parents, then to the window's action lists, then to the main
// window's. It takes its place in the path while it exists.
class ShortcutRouter : public QObject, public KeyStage
{
    Q_OBJECT

public:
    explicit ShortcutRouter(QObject *parent = nullptr);
    ~ShortcutRouter() override;

    bool offer(QWidget *receiver, QEvent *event) override;

    // The routing of one shortcut pressed while `focus` has the keyboard
    // focus; true when the key is consumed.
    static bool route(QWidget *focus, const QKeySequence &shortcut);
};
