#pragma once

#include "layoutstore/StoredLayout.h"

class Action;
class TActionManager;
class TForm1;

// The stored design of the main window, all in one table: the window's
// settings and fonts, its 23 components in creation order with their
// settings and the members they are bound to, the designed menus and toolbar
// and the settings of the layout file.
class TForm1Design
{
public:
    // Creates the components in the window and binds its members to them.
    static void read(TForm1 &form);

    // ActionManager1's design: the layout file's settings and the bar
    // layout. Windows with the design's component names may use it too.
    static void readActionManager(TActionManager &manager);
    // The designed actions' names in creation order, and the settings of
    // one of them: windows with stand-in commands are built from them.
    static QStringList actionNames();
    static void readAction(const QString &name, Action &action);
    // The designed menus and toolbar, by component name.
    static StoredLayout storedLayout();
};
