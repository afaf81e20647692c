/*
 * Builds a window with the main window's component names, plain actions read from the design,
 * eight transparent images, and two recording bars in place of the real bars. Every component is
 * named and registered with the form in the design's order.
 */
#include "RecordingWindow.h"

#include "RecordingBar.h"

#include "framework/Action.h"
#include "framework/TImageList.h"
#include "layoutstore/TActionManager.h"
#include "mainwindow/TForm1Design.h"

#include <QImage>

namespace {

// Names the component, registers it with the form and returns it with its own type.
template <typename T>
T *named(Form *form, T *component, const QString &name)
{
    component->setObjectName(name);
    form->addComponent(component);
    return component;
}

} // namespace

RecordingWindow::RecordingWindow()
{
    setObjectName(QStringLiteral("Form1"));
    // In the design's order: menu bar, toolbar, action manager, actions,
    // image list.
    recordingMenuBar = named(this, new RecordingBar(this), QStringLiteral("ActionMainMenuBar1"));
    recordingToolBar = named(this, new RecordingBar(this), QStringLiteral("ActionToolBar1"));
    manager = named(this, new TActionManager(this), QStringLiteral("ActionManager1"));
    TForm1Design::readActionManager(*manager);
    for (const QString &name : TForm1Design::actionNames()) {
        auto *action = named(this, new Action(this), name);
        TForm1Design::readAction(name, *action);
        manager->addAction(action);
    }
    auto *images = named(this, new TImageList(this), QStringLiteral("ImageList1"));
    // Blank images only fill the list's eight slots, which the manager receives below.
    QImage blank(16, 16, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    for (int i = 0; i < 8; ++i)
        images->add(blank);
    manager->setImages(images);
}

RecordingWindow::~RecordingWindow()
{
    // The children are deleted from a copy of the list, because each deletion removes that child
    // from children().
    qDeleteAll(QObjectList(children()));
}
