#include "layoutstore/StoredLayout.h"

#include "framework/Action.h"
#include "framework/Form.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/ActionBars.h"
#include "layoutstore/ActionClientItem.h"

#include <initializer_list>

namespace {

using Names = std::initializer_list<QStringView>;

const Names fileActions = {u"FileOpen1", u"FileSaveAs1", u"FileExit1"};

void addActions(ActionClients &list, const Form &form, Names names)
{
    for (QStringView name : names) {
        ActionClientItem *item = list.add();
        auto *action = qobject_cast<Action *>(form.findComponent(name));
        if (!action)
            continue;
        item->setImageIndex(action->imageIndex());
        item->setShortCut(action->shortCut());
        item->setAction(action);
    }
}

void addMenu(ActionClients &list, const Form &form, const QString &caption, Names names)
{
    ActionClientItem *menu = list.add();
    menu->setCaption(caption);
    addActions(menu->items(), form, names);
}

} // namespace

void StoredLayout::build(ActionBars &bars, const Form &form)
{
    bars.clear();

    ActionBarItem *toolBar = bars.add();
    toolBar->setActionBar(form.findComponent(u"ActionToolBar1"));
    addActions(toolBar->items(), form, fileActions);

    ActionBarItem *menuBar = bars.add();
    menuBar->setActionBar(form.findComponent(u"ActionMainMenuBar1"));
    addMenu(menuBar->items(), form, QStringLiteral("&File"), fileActions);
    addMenu(menuBar->items(), form, QStringLiteral("&Edit"),
            {u"EditCut1", u"EditCopy1", u"EditPaste1", u"EditSelectAll1", u"EditUndo1", u"EditDelete1"});
    addMenu(menuBar->items(), form, QStringLiteral("&Help"), {u"Action1"});
}
