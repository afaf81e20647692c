/*
 * Builds the window for the bar tests: a menu bar, a tool bar and an editor, and ten
 * CountingActions made from actionRows, held by an action manager with an image list. Both bars
 * are then rebuilt from the stored layout. The actions are also kept by name in m_actions, so
 * tests can look one up, see which one executed or how often it was updated, and reset the counts.
 */
#include "BarsWindow.h"

#include "bars/TActionMainMenuBar.h"
#include "bars/TActionToolBar.h"
#include "framework/ShortcutRouter.h"
#include "framework/TImageList.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/TActionManager.h"
#include "mainwindow/TForm1Design.h"

#include <QApplication>
#include <QImage>
#include <QTextEdit>

namespace {

struct ActionRow
{
    const char *name;
    const char *caption;
    const char *hint;
    ShortCut shortCut;
    int imageIndex;
    bool enabled;
};

// The edit commands start disabled, as with an empty editing area.
const ActionRow actionRows[] = {
    {"EditCut1", "Cu&t", "Cut|Cuts the selection and puts it on the Clipboard", 16472, 0, false},
    {"EditCopy1", "&Copy", "Copy|Copies the selection and puts it on the Clipboard", 16451, 1, false},
    {"EditPaste1", "&Paste", "Paste|Inserts Clipboard contents", 16470, 2, true},
    {"EditSelectAll1", "Select &All", "Select All|Selects the entire document", 16449, -1, false},
    {"EditUndo1", "&Undo", "Undo|Reverts the last action", 16474, 3, false},
    {"EditDelete1", "&Delete", "Delete|Erases the selection", 46, 4, false},
    {"Action1", "&About", "", 0, -1, false},
    {"FileOpen1", "&Open...", "Open|Opens an existing file", 16463, 5, true},
    {"FileSaveAs1", "Save &As...", "Save As|Saves the active file with a new name", 0, 6, true},
    {"FileExit1", "E&xit", "Exit|Quits the application", 0, 7, true},
};

template <typename T>
T *named(Form *form, T *component, const char *name)
{
    // Names the object, registers it with the form as a component, and hands it back with its own
    // type so the caller keeps a typed pointer.
    component->setObjectName(QLatin1String(name));
    form->addComponent(component);
    return component;
}

QImage glyph(int index)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Fills the inner 12×12 square, pixels 2 to 13, leaving a two-pixel transparent border; the
    // hue steps by 40 per index, so index 7 gives 280.
    for (int y = 2; y < 14; ++y) {
        for (int x = 2; x < 14; ++x)
            image.setPixelColor(x, y, QColor::fromHsv(index * 40, 200, 200));
    }
    return image;
}

} // namespace

BarsWindow::BarsWindow()
    : m_router(new ShortcutRouter(this))
{
    setObjectName(QStringLiteral("Form1"));
    resize(688, 446);

    menuBar = named(this, new TActionMainMenuBar(this), "ActionMainMenuBar1");
    align(menuBar, Align::Top);
    editor = named(this, new QTextEdit(this), "RichEdit1");
    editor->setGeometry(8, 48, 673, 393);
    anchor(editor);
    toolBar = named(this, new TActionToolBar(this), "ActionToolBar1");
    align(toolBar, Align::Top);

    manager = named(this, new TActionManager(this), "ActionManager1");
    for (const ActionRow &row : actionRows) {
        auto *action = named(this, new CountingAction(this), row.name);
        action->setCaption(QLatin1String(row.caption));
        action->setHint(QLatin1String(row.hint));
        action->setShortCut(row.shortCut);
        action->setImageIndex(row.imageIndex);
        // enabledRule is the state each later update restores, so a row that starts disabled stays
        // disabled until a test changes the rule.
        action->enabledRule = row.enabled;
        action->setEnabled(row.enabled);
        manager->addAction(action);
        m_actions.insert(QByteArray(row.name), action);
    }
    auto *images = named(this, new TImageList(this), "ImageList1");
    // Eight glyphs, covering the image indexes 0 to 7 that the rows use.
    for (int i = 0; i < 8; ++i)
        images->add(glyph(i));
    manager->setImages(images);
    menuBar->setActionManager(manager);
    toolBar->setActionManager(manager);

    // The stored layout fills the manager's list of action bars; each entry whose bar is an
    // ActionBarControl then builds its buttons from that entry.
    TForm1Design::storedLayout().build(manager->actionBars(), *this);
    for (int i = 0; i < manager->actionBars().count(); ++i) {
        ActionBarItem *entry = manager->actionBars().at(i);
        if (auto *bar = dynamic_cast<ActionBarControl *>(entry->actionBar())) {
            bar->buildFrom(entry);
            bar->resetColorScheme();
        }
    }
    editor->setFocus();
}

BarsWindow::~BarsWindow()
{
    // Deletes from a copy of the list, since each deletion removes that child from children(); the
    // children go while the Form base still exists.
    qDeleteAll(QObjectList(children()));
}

QString BarsWindow::executedAction() const
{
    QString names;
    // QHash order is unspecified, so if several actions have executed, their names run together in
    // hash order.
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        if (it.value()->executed > 0)
            names += QString::fromLatin1(it.key());
    }
    return names;
}

void BarsWindow::resetCounts()
{
    for (CountingAction *action : std::as_const(m_actions)) {
        // enabledRule is left as it is.
        action->executed = 0;
        action->updates = 0;
    }
}
