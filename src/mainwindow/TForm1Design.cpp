/*
 * Holds the main window's design as constant rows and turns them into live components. read walks
 * the rows in a fixed order: window settings, controls, ActionManager1 and the actions it lists,
 * ImageList1, PopupMenu1 and its items. It then sets the references between components once every
 * one exists. Each row carries an add function that creates the component under its name,
 * registers it with the window and sets the TForm1 member it names, so later steps can reach
 * components through members or by name. The same action and bar rows also feed actionNames,
 * readAction and storedLayout.
 */
#include "mainwindow/TForm1Design.h"

#include "bars/TActionMainMenuBar.h"
#include "bars/TActionToolBar.h"
#include "commands/EditActions.h"
#include "commands/FileActions.h"
#include "commands/TAction.h"
#include "editor/TRichEdit.h"
#include "framework/Form.h"
#include "framework/TImageList.h"
#include "framework/TMenuItem.h"
#include "framework/TOpenDialog.h"
#include "framework/TPopupMenu.h"
#include "framework/TStatusBar.h"
#include "layoutstore/TActionManager.h"
#include "mainwindow/TForm1.h"
#include "resources/Glyphs.h"

#include <QFont>
#include <QKeySequence>

#include <span>

namespace {

// The class of a TForm1 member: each row names its component once and gives
// the member it binds, which also gives the class to create.
template <typename>
struct MemberClass;
// Matches only a pointer to a TForm1 member of type T *; any other member type has no Type, so add
// does not compile for it.
template <typename T>
struct MemberClass<T * TForm1::*>
{
    using Type = T;
};
// ClassOf<&TForm1::RichEdit1> is TRichEdit.
template <auto member>
using ClassOf = typename MemberClass<decltype(member)>::Type;

// Creates the member's component in the window under its name, in creation
// order, and binds the member to it.
template <auto member>
ClassOf<member> *add(TForm1 &form, const char *name)
{
    // The window goes to the constructor; the name is set before addComponent, so the component is
    // registered under it.
    auto *component = new ClassOf<member>(&form);
    component->setObjectName(QLatin1String(name));
    form.addComponent(component);
    // Binding comes last: the member is non-null only once the component is named and registered.
    form.*member = component;
    return component;
}

// Returns the component as Base *, so rows of different classes share one function-pointer type:
// control<&TForm1::RichEdit1> returns the TRichEdit as a QWidget *.
template <typename Base, auto member>
Base *addAs(TForm1 &form, const char *name)
{
    return add<member>(form, name);
}
template <auto member>
constexpr auto control = &addAs<QWidget, member>;
template <auto member>
constexpr auto action = &addAs<Action, member>;
template <auto member>
constexpr auto menuItem = &addAs<TMenuItem, member>;

// The window.

struct FontSubstitution
{
    const char16_t *family;
    const char16_t *substitute;
};

// Debian has no metric-compatible stand-ins for the design's fonts.
const FontSubstitution fontSubstitutions[] = {
    {u"MS Sans Serif", u"DejaVu Sans"},
    {u"Tahoma", u"DejaVu Sans"},
};

struct WindowRow
{
    const char16_t *name;
    const char16_t *caption;
    const char *font;
    // The client area's size in design pixels; the position on the screen.
    int width;
    int height;
    int left;
    int top;
};

// Width and height are scaled by the window; left and top are passed to move unscaled.
const WindowRow window = {u"Form1", u"Я ЖуКоРQ", "MS Sans Serif", 688, 446, 192, 114};

// The controls, in creation order.

enum class Placing { Top, Bottom, Anchored };

struct ControlRow
{
    const char *name;
    // One of the control<> functions: creates and binds the component for this row.
    QWidget *(*add)(TForm1 &form, const char *name);
    int left;
    int top;
    int width;
    int height;
    Placing placing;
    // A bar's window title is its name.
    bool titled = false;
    // Null: the window's.
    const char *font = nullptr;
    // Only applied when the control is a TStatusBar.
    bool autoHint = false;
};

const ControlRow actionMainMenuBar1 = {
    "ActionMainMenuBar1", control<&TForm1::ActionMainMenuBar1>, 0, 0, 688, 24, Placing::Top, true, "Tahoma"};
// In design coordinates its top, 48, falls inside the toolbar's 24 to 50; the toolbar is created
// later, so it is the sibling drawn on top.
const ControlRow richEdit1 = {"RichEdit1", control<&TForm1::RichEdit1>, 8, 48, 673, 393, Placing::Anchored};
// Bottom edge 427 + 19 = 446, the window's height.
const ControlRow statusBar1 = {
    "StatusBar1", control<&TForm1::StatusBar1>, 0, 427, 688, 19, Placing::Bottom, false, nullptr, true};
const ControlRow actionToolBar1 = {
    "ActionToolBar1", control<&TForm1::ActionToolBar1>, 0, 24, 688, 26, Placing::Top, true};

// The array order is the creation order, which decides which opaque control covers another.
const ControlRow *const controls[] = {&actionMainMenuBar1, &richEdit1, &statusBar1, &actionToolBar1};

// ActionManager1 and its layout file's settings.

const char actionManager1[] = "ActionManager1";

struct LayoutFileRow
{
    const char16_t *fileName;
    const char16_t *styleName;
    int left;
    int top;
};

// The file name is relative: layoutPath joins it to the directory that was current at start-up.
const LayoutFileRow layoutFile = {u"1.txt", u"XP Style", 656, 96};

// The actions, in creation order; each is added to ActionManager1.

struct ActionRow
{
    const char *name;
    Action *(*add)(TForm1 &form, const char *name);
    const char *category;
    const char16_t *caption;
    const char16_t *hint;
    QKeySequence shortcut;
    // Indices 0 to 7 match the numeric prefixes of the glyph files Glyphs::addTo adds in that
    // order: EditCut1's 0 is 0-cut, FileExit1's 7 is 7-exit; -1 is outside that range.
    int imageIndex;
    bool disableWhenUnhandled;
};

// One row per action, as written in the design; the formatter keeps its hands off.
// clang-format off
const ActionRow editCut1 = {"EditCut1", action<&TForm1::EditCut1>, "Edit", u"Cu&t",
    u"Cut|Cuts the selection and puts it on the Clipboard", Qt::CTRL | Qt::Key_X, 0, true};
const ActionRow editCopy1 = {"EditCopy1", action<&TForm1::EditCopy1>, "Edit", u"&Copy",
    u"Copy|Copies the selection and puts it on the Clipboard", Qt::CTRL | Qt::Key_C, 1, true};
const ActionRow editPaste1 = {"EditPaste1", action<&TForm1::EditPaste1>, "Edit", u"&Paste",
    u"Paste|Inserts Clipboard contents", Qt::CTRL | Qt::Key_V, 2, true};
const ActionRow editSelectAll1 = {"EditSelectAll1", action<&TForm1::EditSelectAll1>, "Edit", u"Select &All",
    u"Select All|Selects the entire document", Qt::CTRL | Qt::Key_A, -1, true};
const ActionRow editUndo1 = {"EditUndo1", action<&TForm1::EditUndo1>, "Edit", u"&Undo",
    u"Undo|Reverts the last action", Qt::CTRL | Qt::Key_Z, 3, true};
const ActionRow editDelete1 = {"EditDelete1", action<&TForm1::EditDelete1>, "Edit", u"&Delete",
    u"Delete|Erases the selection", Qt::Key_Delete, 4, true};
// No category, hint or shortcut; the Help menu's only action.
const ActionRow action1 = {"Action1", action<&TForm1::Action1>, "", u"&About",
    u"", {}, -1, true};
const ActionRow fileOpen1 = {"FileOpen1", action<&TForm1::FileOpen1>, "File", u"&Open...",
    u"Open|Opens an existing file", Qt::CTRL | Qt::Key_O, 5, false};
const ActionRow fileSaveAs1 = {"FileSaveAs1", action<&TForm1::FileSaveAs1>, "File", u"Save &As...",
    u"Save As|Saves the active file with a new name", {}, 6, false};
const ActionRow fileExit1 = {"FileExit1", action<&TForm1::FileExit1>, "File", u"E&xit",
    u"Exit|Quits the application", {}, 7, false};
// clang-format on

const ActionRow *const actions[] = {
    &editCut1,    &editCopy1, &editPaste1, &editSelectAll1, &editUndo1,
    &editDelete1, &action1,   &fileOpen1,  &fileSaveAs1,    &fileExit1,
};

// FileSaveAs1's dialog.
const char16_t saveAsDefaultExt[] = u"txt";

// ImageList1 holds the glyphs; PopupMenu1, the editing area's context menu,
// holds the menu items, in creation order.

const char imageList1[] = "ImageList1";
const char popupMenu1[] = "PopupMenu1";

// A row names an action row, whose component gives the item its action, or a caption, or both;
// null means not set.
struct MenuItemRow
{
    const char *name;
    TMenuItem *(*add)(TForm1 &form, const char *name);
    const ActionRow *action;
    const char16_t *caption;
};

// Items appear in this order, which differs from the order of the action rows.
const MenuItemRow menuItems[] = {
    {"Copy1", menuItem<&TForm1::Copy1>, &editCopy1, nullptr},
    {"Cut1", menuItem<&TForm1::Cut1>, &editCut1, nullptr},
    {"Delete1", menuItem<&TForm1::Delete1>, &editDelete1, nullptr},
    {"Paste1", menuItem<&TForm1::Paste1>, &editPaste1, nullptr},
    {"N1", menuItem<&TForm1::N1>, nullptr, u"-"},
    {"SelectAll1", menuItem<&TForm1::SelectAll1>, &editSelectAll1, nullptr},
};

// The designed bars: the toolbar's three file commands, then the menu bar's
// File, Edit and Help menus.

using ActionRows = std::span<const ActionRow *const>;

const ActionRow *const fileActions[] = {&fileOpen1, &fileSaveAs1, &fileExit1};
const ActionRow *const editActions[] = {&editCut1,       &editCopy1, &editPaste1,
                                        &editSelectAll1, &editUndo1, &editDelete1};
const ActionRow *const helpActions[] = {&action1};

struct MenuRow
{
    const char16_t *caption;
    ActionRows actions;
};

const MenuRow mainMenus[] = {
    {u"&File", fileActions},
    {u"&Edit", editActions},
    {u"&Help", helpActions},
};

// A bar's plain actions and its menus; storedLayout puts the plain actions first.
struct BarRow
{
    const ControlRow *bar;
    ActionRows actions;
    std::span<const MenuRow> menus;
};

// The toolbar has only actions, the menu bar only menus.
const BarRow bars[] = {
    {&actionToolBar1, fileActions, {}},
    {&actionMainMenuBar1, {}, mainMenus},
};

// Reading.

QFont designFont(const Form &form, const char *family)
{
    // The family is given by name, so the substitutions inserted at the start of read decide the
    // face; the pixel size comes from the form's vertical logical DPI, not from a point size.
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(Form::fontHeightForPixelsPerInch(form.logicalDpiY()));
    return font;
}

void place(const Form &form, QWidget *control, const ControlRow &row)
{
    // Opaque, so that controls created later cover those below them.
    control->setAutoFillBackground(true);
    // All four design values go through form.scaled.
    control->setGeometry(form.scaled(row.left), form.scaled(row.top), form.scaled(row.width),
                         form.scaled(row.height));
}

// Shared by read, for the created actions, and readAction, for actions made elsewhere.
void readActionRow(const ActionRow &row, Action &action)
{
    action.setCategory(QLatin1String(row.category));
    action.setCaption(QString::fromUtf16(row.caption));
    action.setHint(QString::fromUtf16(row.hint));
    action.setShortcut(row.shortcut);
    action.setImageIndex(row.imageIndex);
    action.setDisableWhenUnhandled(row.disableWhenUnhandled);
}

// Null when the named component is not an Action.
Action *findAction(const Form &form, const ActionRow &row)
{
    return qobject_cast<Action *>(form.findComponent(QString::fromLatin1(row.name)));
}

} // namespace

void TForm1Design::read(TForm1 &form)
{
    // Before the design's fonts are made.
    for (const FontSubstitution &substitution : fontSubstitutions) {
        QFont::insertSubstitution(QString::fromUtf16(substitution.family),
                                  QString::fromUtf16(substitution.substitute));
    }

    form.setObjectName(QString::fromUtf16(window.name));
    form.setWindowTitle(QString::fromUtf16(window.caption));
    form.setFont(designFont(form, window.font));
    // The outer size follows the window manager's frame; the client area is
    // the design's.
    form.resize(form.scaled(window.width), form.scaled(window.height));
    form.move(window.left, window.top);

    for (const ControlRow *row : controls) {
        QWidget *control = row->add(form, row->name);
        if (row->titled)
            control->setWindowTitle(QLatin1String(row->name));
        if (row->font)
            control->setFont(designFont(form, row->font));
        place(form, control, *row);
        // qobject_cast gives null for every other control, so autoHint is ignored there.
        if (auto *statusBar = qobject_cast<TStatusBar *>(control))
            statusBar->setAutoHint(row->autoHint);
        switch (row->placing) {
        case Placing::Top: form.align(control, Form::Align::Top); break;
        case Placing::Bottom: form.align(control, Form::Align::Bottom); break;
        case Placing::Anchored: form.anchor(control); break;
        }
    }

    // The manager comes before the actions it lists: its stored layout names them, and those names
    // are resolved only when StoredLayout::build runs, not here.
    TActionManager *actionManager = add<&TForm1::ActionManager1>(form, actionManager1);
    readActionManager(*actionManager);
    for (const ActionRow *row : actions) {
        Action *action = row->add(form, row->name);
        readActionRow(*row, *action);
        actionManager->addAction(action);
    }
    // FileSaveAs1 was bound by the loop above.
    form.FileSaveAs1->dialog()->setDefaultExt(QString::fromUtf16(saveAsDefaultExt));

    // Glyphs::addTo registers drawing functions; no glyph is drawn yet.
    TImageList *imageList = add<&TForm1::ImageList1>(form, imageList1);
    Glyphs::addTo(*imageList);
    TPopupMenu *popupMenu = add<&TForm1::PopupMenu1>(form, popupMenu1);
    for (const MenuItemRow &row : menuItems) {
        TMenuItem *item = row.add(form, row.name);
        // Found by name: every action row was created above.
        if (row.action)
            item->setAction(findAction(form, *row.action));
        if (row.caption)
            item->setCaption(QString::fromUtf16(row.caption));
        popupMenu->addItem(item);
    }

    // References between components, resolved once all exist.
    actionManager->setImages(imageList);
    form.ActionMainMenuBar1->setActionManager(actionManager);
    form.ActionToolBar1->setActionManager(actionManager);
    popupMenu->setImages(imageList);
    form.RichEdit1->setPopupMenu(popupMenu);
}

// The settings are copied field by field from the layoutFile row; the stored layout is built fresh
// on each call.
void TForm1Design::readActionManager(TActionManager &manager)
{
    TActionManager::Settings settings;
    settings.fileName = QString::fromUtf16(layoutFile.fileName);
    settings.styleName = QString::fromUtf16(layoutFile.styleName);
    settings.left = layoutFile.left;
    settings.top = layoutFile.top;
    manager.setSettings(settings);
    manager.setStoredLayout(storedLayout());
}

// Latin-1 names in the order of the actions array.
QStringList TForm1Design::actionNames()
{
    QStringList names;
    for (const ActionRow *row : actions)
        names.append(QLatin1String(row->name));
    return names;
}

void TForm1Design::readAction(const QString &name, Action &action)
{
    // Every row is compared; a name with no row leaves action unchanged.
    for (const ActionRow *row : actions) {
        if (name == QLatin1String(row->name))
            readActionRow(*row, action);
    }
}

// For the bars here this gives two bars: ActionToolBar1 with items FileOpen1, FileSaveAs1 and
// FileExit1, and ActionMainMenuBar1 with menus &File (3 actions), &Edit (6) and &Help (1).
StoredLayout TForm1Design::storedLayout()
{
    const auto names = [](ActionRows list) {
        QStringList names;
        for (const ActionRow *row : list)
            names.append(QString::fromLatin1(row->name));
        return names;
    };
    StoredLayout layout;
    for (const BarRow &bar : bars) {
        StoredLayout::Bar entry;
        entry.actionBar = QString::fromLatin1(bar.bar->name);
        // Plain action items leave caption and actions empty; menus below leave action empty,
        // which is how build tells them apart.
        for (const QString &action : names(bar.actions))
            entry.items.append(StoredLayout::Item{action, QString(), QStringList()});
        for (const MenuRow &menu : bar.menus)
            entry.items.append(
                StoredLayout::Item{QString(), QString::fromUtf16(menu.caption), names(menu.actions)});
        layout.bars.append(entry);
    }
    return layout;
}
