/*
 * Builds the main window from fixed design data: the form's own settings, four placed controls,
 * then the action manager with actions made from actionRows, the image list, and a popup menu
 * whose items come from menuItemRows. Every component is named and registered through add before
 * anything looks it up by name with find, so the order of steps matters: the menu items and the
 * Save As dialog setting find actions that only exist once the action loop has run. Links between
 * components are made last, when all of them exist.
 */
#include "resources/TForm1Design.h"

#include "bars/TActionMainMenuBar.h"
#include "bars/TActionToolBar.h"
#include "commands/EditActions.h"
#include "commands/FileActions.h"
#include "commands/TAction.h"
#include "framework/Form.h"
#include "framework/TImageList.h"
#include "framework/TMenuItem.h"
#include "framework/TOpenDialog.h"
#include "framework/TPopupMenu.h"
#include "framework/TRichEdit.h"
#include "framework/TStatusBar.h"
#include "layoutstore/TActionManager.h"
#include "resources/Glyphs.h"

namespace {

// One action of the design. imageIndex 0 to 7 follows the glyph order that Glyphs::addTo puts in
// the image list; the two rows given -1 take none of those eight.
struct ActionRow
{
    const char *name;
    Action *(*create)(QObject *owner);
    const char *category;
    const char16_t *caption;
    const char16_t *hint;
    ShortCut shortCut;
    int imageIndex;
    bool disableWhenUnhandled;
};

// Gives each row a plain function pointer for its action class; the new action is parented to
// owner.
template <typename T>
Action *make(QObject *owner)
{
    return new T(owner);
}

// Row order is creation order and also the order the action manager receives the actions.
const ActionRow actionRows[] = {
    {"EditCut1", make<TEditCut>, "Edit", u"Cu&t",
     u"Cut|Cuts the selection and puts it on the Clipboard", 16472, 0, true},
    {"EditCopy1", make<TEditCopy>, "Edit", u"&Copy",
     u"Copy|Copies the selection and puts it on the Clipboard", 16451, 1, true},
    {"EditPaste1", make<TEditPaste>, "Edit", u"&Paste", u"Paste|Inserts Clipboard contents", 16470,
     2, true},
    {"EditSelectAll1", make<TEditSelectAll>, "Edit", u"Select &All",
     u"Select All|Selects the entire document", 16449, -1, true},
    {"EditUndo1", make<TEditUndo>, "Edit", u"&Undo", u"Undo|Reverts the last action", 16474, 3,
     true},
    {"EditDelete1", make<TEditDelete>, "Edit", u"&Delete", u"Delete|Erases the selection", 46, 4,
     true},
    {"Action1", make<TAction>, "", u"&About", u"", 0, -1, true},
    {"FileOpen1", make<TFileOpen>, "File", u"&Open...", u"Open|Opens an existing file", 16463, 5,
     false},
    {"FileSaveAs1", make<TFileSaveAs>, "File", u"Save &As...",
     u"Save As|Saves the active file with a new name", 0, 6, false},
    {"FileExit1", make<TFileExit>, "File", u"E&xit", u"Exit|Quits the application", 0, 7, false},
};

// A popup item either takes an action, named by its object name in actionRows, or only a caption,
// as the separator row "N1" does.
struct MenuItemRow
{
    const char *name;
    const char *action;
    const char16_t *caption;
};

const MenuItemRow menuItemRows[] = {
    {"Copy1", "EditCopy1", nullptr},   {"Cut1", "EditCut1", nullptr},
    {"Delete1", "EditDelete1", nullptr}, {"Paste1", "EditPaste1", nullptr},
    {"N1", nullptr, u"-"},             {"SelectAll1", "EditSelectAll1", nullptr},
};

// The name is set before the form registers the component, so find can locate it by that name
// straight away.
template <typename T>
T *add(Form &form, T *component, const char *name)
{
    component->setObjectName(QLatin1String(name));
    form.addComponent(component);
    return component;
}

// qobject_cast yields null when the component found is not a T.
template <typename T>
T *find(const Form &form, const char *name)
{
    return qobject_cast<T *>(form.findComponent(QString::fromLatin1(name)));
}

QFont designFont(const Form &form, const char *family)
{
    QFont font(QString::fromLatin1(family));
    // The height is in pixels, derived from the form's vertical DPI.
    font.setPixelSize(Form::fontHeightForPixelsPerInch(form.logicalDpiY()));
    return font;
}

void place(const Form &form, QWidget *control, int left, int top, int width, int height)
{
    // Opaque, so that controls created later cover those below them.
    control->setAutoFillBackground(true);
    // Every coordinate passes through form.scaled, the same conversion the form's client size
    // uses.
    control->setGeometry(form.scaled(left), form.scaled(top), form.scaled(width),
                         form.scaled(height));
}

} // namespace

void TForm1Design::read(Form &form)
{
    form.setObjectName(QStringLiteral("Form1"));
    form.setWindowTitle(QStringLiteral("Я ЖуКоРQ"));
    form.setFont(designFont(form, "MS Sans Serif"));
    // The outer size follows the window manager's frame; the client area is
    // the design's.
    form.resize(form.scaled(688), form.scaled(446));
    // The position is not scaled, unlike the size.
    form.move(192, 114);

    auto *menuBar = add(form, new TActionMainMenuBar(&form), "ActionMainMenuBar1");
    menuBar->setWindowTitle(QStringLiteral("ActionMainMenuBar1"));
    menuBar->setFont(designFont(form, "Tahoma"));
    place(form, menuBar, 0, 0, 688, 24);
    form.align(menuBar, Form::Align::Top);

    auto *richEdit = add(form, new TRichEdit(&form), "RichEdit1");
    // The rich edit spans 48 to 441 in design units; the tool bar (24 to 50) and the status bar
    // (from 427) are created after it, so being opaque they cover its edges.
    place(form, richEdit, 8, 48, 673, 393);
    form.anchor(richEdit);

    auto *statusBar = add(form, new TStatusBar(&form), "StatusBar1");
    place(form, statusBar, 0, 427, 688, 19);
    statusBar->setAutoHint(true);
    form.align(statusBar, Form::Align::Bottom);

    auto *toolBar = add(form, new TActionToolBar(&form), "ActionToolBar1");
    toolBar->setWindowTitle(QStringLiteral("ActionToolBar1"));
    place(form, toolBar, 0, 24, 688, 26);
    form.align(toolBar, Form::Align::Top);

    auto *actionManager = add(form, new TActionManager(&form), "ActionManager1");
    for (const ActionRow &row : actionRows) {
        // The action is named and registered before its settings are applied.
        Action *action = add(form, row.create(&form), row.name);
        action->setCategory(QLatin1String(row.category));
        action->setCaption(QString::fromUtf16(row.caption));
        action->setHint(QString::fromUtf16(row.hint));
        action->setShortCut(row.shortCut);
        action->setImageIndex(row.imageIndex);
        action->setDisableWhenUnhandled(row.disableWhenUnhandled);
        actionManager->addAction(action);
    }
    // Possible only after the loop, since FileSaveAs1 is created there.
    find<TFileSaveAs>(form, "FileSaveAs1")->dialog()->setDefaultExt(QStringLiteral("txt"));

    auto *imageList = add(form, new TImageList(&form), "ImageList1");
    // Adds the eight glyphs that the imageIndex values 0 to 7 refer to.
    Glyphs::addTo(*imageList);
    auto *popupMenu = add(form, new TPopupMenu(&form), "PopupMenu1");
    for (const MenuItemRow &row : menuItemRows) {
        auto *item = add(form, new TMenuItem(&form), row.name);
        // A row without an action name leaves the item without an action.
        if (row.action)
            item->setAction(find<Action>(form, row.action));
        if (row.caption)
            item->setCaption(QString::fromUtf16(row.caption));
        popupMenu->addItem(item);
    }

    // References between components, resolved once all exist.
    actionManager->setImages(imageList);
    menuBar->setActionManager(actionManager);
    toolBar->setActionManager(actionManager);
    popupMenu->setImages(imageList);
    richEdit->setPopupMenu(popupMenu);
}
