#include "FixtureWindow.h"

#include "CountingAction.h"
#include "RecordingBar.h"

#include "bars/TActionMainMenuBar.h"
#include "bars/TActionToolBar.h"
#include "framework/ShortcutRouter.h"
#include "framework/TImageList.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/TActionManager.h"
#include "mainwindow/TForm1Design.h"

#include <QImage>
#include <QTextEdit>

namespace {

// What an empty editing area leaves enabled.
const char *const enabledAtStart[] = {"EditPaste1", "FileOpen1", "FileSaveAs1", "FileExit1"};

// Compares against the short list, case-sensitively; any name not listed starts disabled.
bool startsEnabled(const QString &name)
{
    for (const char *enabled : enabledAtStart) {
        if (name == QLatin1String(enabled))
            return true;
    }
    return false;
}

// A square of its own hue, filling 2..13 of the 16 x 16.
QImage glyph(int index)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Paints rows and columns 2 to 13, leaving a two-pixel transparent border; index 3, for
    // example, gets hue 120.
    for (int y = 2; y < 14; ++y) {
        for (int x = 2; x < 14; ++x)
            image.setPixelColor(x, y, QColor::fromHsv(index * 40, 200, 200));
    }
    return image;
}

// Names the component, registers it with the form and returns it with its own type, so each
// creation is a single expression.
template <typename T>
T *named(Form *form, T *component, const char *name)
{
    component->setObjectName(QLatin1String(name));
    form->addComponent(component);
    return component;
}

} // namespace

FixtureWindow::FixtureWindow(Bars bars)
    : m_router(new ShortcutRouter(this))
{
    setObjectName(QStringLiteral("Form1"));
    resize(688, 446);

    // The controls in the design's order: menu bar, editing area, toolbar.
    if (bars == Bars::Designed) {
        menuBar = named(this, new TActionMainMenuBar(this), "ActionMainMenuBar1");
        align(menuBar, Align::Top);
    } else {
        // Recording bars take the same object names as the designed bars, so lookups by name work
        // in both modes.
        recordingMenuBar = named(this, new RecordingBar(this), "ActionMainMenuBar1");
    }
    editor = named(this, new QTextEdit(this), "RichEdit1");
    editor->setGeometry(8, 48, 673, 393);
    anchor(editor);
    if (bars == Bars::Designed) {
        toolBar = named(this, new TActionToolBar(this), "ActionToolBar1");
        align(toolBar, Align::Top);
    } else {
        recordingToolBar = named(this, new RecordingBar(this), "ActionToolBar1");
    }

    manager = named(this, new TActionManager(this), "ActionManager1");
    TForm1Design::readActionManager(*manager);
    for (const QString &name : TForm1Design::actionNames()) {
        // These bytes both name the object and key m_actions, so action() finds it by the same
        // Latin-1 bytes.
        const QByteArray latin1 = name.toLatin1();
        auto *action = named(this, new CountingAction(this), latin1.constData());
        TForm1Design::readAction(name, *action);
        // The rule is set before the state, so later updates from the manager keep this state
        // until a test changes enabledRule.
        action->enabledRule = startsEnabled(name);
        action->setEnabled(action->enabledRule);
        manager->addAction(action);
        m_actions.insert(latin1, action);
    }
    auto *images = named(this, new TImageList(this), "ImageList1");
    // Eight glyphs, so image index i shows hue i times 40, from 0 to 280.
    for (int i = 0; i < 8; ++i)
        images->add(glyph(i));
    manager->setImages(images);

    if (bars == Bars::Designed)
        buildDesignedBars();
}

FixtureWindow::~FixtureWindow()
{
    // The children are deleted from a copy of the list, because each deletion removes that child
    // from children().
    qDeleteAll(QObjectList(children()));
}

void FixtureWindow::buildDesignedBars()
{
    // The manager is set on both bars before the stored layout is built into the manager's bar
    // list.
    menuBar->setActionManager(manager);
    toolBar->setActionManager(manager);
    // What start-up does when there is no layout file.
    TForm1Design::storedLayout().build(manager->actionBars(), *this);
    for (int i = 0; i < manager->actionBars().count(); ++i) {
        ActionBarItem *entry = manager->actionBars().at(i);
        // Only entries whose bar is an ActionBarControl are built; an entry with no bar gives null
        // here and is skipped.
        if (auto *bar = dynamic_cast<ActionBarControl *>(entry->actionBar())) {
            bar->buildFrom(entry);
            bar->resetColorScheme();
        }
    }
    // The focus goes to the editing area after the bars exist, so keys start there.
    editor->setFocus();
}

QString FixtureWindow::executedAction() const
{
    QString names;
    // Appends the name of every action with a nonzero count, in hash order. With one such action
    // the result is its name, with none it is empty, and with several the names run together in no
    // fixed order.
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        if (it.value()->executed > 0)
            names += QString::fromLatin1(it.key());
    }
    return names;
}

void FixtureWindow::resetCounts()
{
    // Only the counts are cleared; enabledRule and the enabled state stay as they are.
    for (CountingAction *action : std::as_const(m_actions)) {
        action->executed = 0;
        action->updates = 0;
    }
}
