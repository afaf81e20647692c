#pragma once

#include "bars/MenuState.h"

#include <QObject>
#include <QPointer>

class DropDownMenu;
class TActionMainMenuBar;

// Tells assistive tools how menu mode moves: menu start and end, a drop-down
// opening and closing, the highlighted item or row taking the focus, and a
// row of the open drop-down turning enabled or disabled.
class MenuAnnouncer : public QObject
{
    Q_OBJECT

public:
    explicit MenuAnnouncer(TActionMainMenuBar *bar);

private:
    void stateChanged(const MenuState &before, const MenuState &after);
    void watchRows(DropDownMenu *menu);

    TActionMainMenuBar *m_bar;
    QPointer<DropDownMenu> m_dropDown;
};
