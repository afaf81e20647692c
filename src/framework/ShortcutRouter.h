#pragma once

#include "framework/Action.h"

#include <QObject>

class QWidget;

// Offers every key press in a program window as a shortcut before the focused
// control sees it: first to the context menus of the control and its
// parents, then to the window's action lists, then to the main window's.
// A key that nobody consumes is delivered as usual.
class ShortcutRouter : public QObject
{
    Q_OBJECT

public:
    explicit ShortcutRouter(QObject *parent = nullptr);

    // The routing of one shortcut pressed while `focus` has the keyboard
    // focus; true when the key is consumed.
    static bool route(QWidget *focus, ShortCut shortCut);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
