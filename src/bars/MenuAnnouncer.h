#pragma once

#include "bars/MenuState.h"

#include <QAccessible>
#include <QObject>

class DropDownMenuAccessible;
class TActionMainMenuBar;

// Tells assistive tools how menu mode moves: menu start and end, a drop-down
// opening, growing when it expands, and closing, and the focus moving to the
// highlighted item or row. Every event names an object that stays reachable
// from the window as long as what it stands for exists, and a focus event is
// sent only once the state it reports is in place.
class MenuAnnouncer : public QObject
{
    Q_OBJECT

public:
    explicit MenuAnnouncer(TActionMainMenuBar *bar);

private:
    void stateChanged(const MenuState &before, const MenuState &after);
    DropDownMenuAccessible *menu(int index) const;
    // The row or top-level item that has the focus in `state`, or nullptr.
    QAccessibleInterface *focusIn(const MenuState &state) const;

    TActionMainMenuBar *m_bar;
    // The last object given the focus and the row last selected, or 0.
    QAccessible::Id m_focus = 0;
    QAccessible::Id m_selected = 0;
};
