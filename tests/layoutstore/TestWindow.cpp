/*
 * Builds the window the layout tests run against: an action manager given the main window's
 * design, the ten actions it manages, an image list, and two bars that log each build request
 * instead of drawing anything.
 */
#include "TestWindow.h"

#include "commands/TAction.h"
#include "framework/TImageList.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/ActionBars.h"
#include "layoutstore/TActionManager.h"
#include "mainwindow/TForm1Design.h"

void RecordingBar::buildFrom(ActionBarItem *entry)
{
    builtFrom.append(entry);
    // The count is read from the entry's layout at call time, with one value per recorded entry,
    // so both lists stay the same length.
    sessionAtBuild.append(entry->bars()->sessionCount());
}

namespace {

struct ActionRow
{
    const char *name;
    const char *caption;
    ShortCut shortCut;
    int imageIndex;
};

// An image index of -1 marks the actions without a glyph, Select All and About.
const ActionRow actionRows[] = {
    {"EditCut1", "Cu&t", 16472, 0},       {"EditCopy1", "&Copy", 16451, 1},
    {"EditPaste1", "&Paste", 16470, 2},   {"EditSelectAll1", "Select &All", 16449, -1},
    {"EditUndo1", "&Undo", 16474, 3},     {"EditDelete1", "&Delete", 46, 4},
    {"Action1", "&About", 0, -1},         {"FileOpen1", "&Open...", 16463, 5},
    {"FileSaveAs1", "Save &As...", 0, 6}, {"FileExit1", "E&xit", 0, 7},
};

template <typename T>
T *named(Form *form, const char *name)
{
    // Each component is parented to the form and registered with it, so findComponent can locate
    // it by the object name set here.
    auto *component = new T(form);
    component->setObjectName(QString::fromLatin1(name));
    form->addComponent(component);
    return component;
}

} // namespace

TestWindow::TestWindow(const QString &name)
{
    setObjectName(name);
    manager = named<TActionManager>(this, "ActionManager1");
    // The design is read before any action exists. The actions are then added to the manager in
    // table order.
    TForm1Design::readActionManager(*manager);
    for (const ActionRow &row : actionRows) {
        auto *action = named<TAction>(this, row.name);
        action->setCaption(QString::fromLatin1(row.caption));
        action->setShortCut(row.shortCut);
        action->setImageIndex(row.imageIndex);
        manager->addAction(action);
    }
    manager->setImages(named<TImageList>(this, "ImageList1"));
    menuBar = named<RecordingBar>(this, "ActionMainMenuBar1");
    toolBar = named<RecordingBar>(this, "ActionToolBar1");
}
