/*
 * Builds the program's main window for tests, with its commands swapped for counters. The
 * constructor moves to an empty temporary directory while TForm1 is built, through the base-class
 * argument, and then moves back to the test's directory. It installs a key router, an image list
 * of eight coloured squares, and update and execute handlers that drive each action from its
 * StandIn entry. Tests read and set those entries through standIn, executedAction and resetCounts.
 */
#include "TestWindow.h"

#include "editor/TRichEdit.h"
#include "framework/Action.h"
#include "framework/ShortcutRouter.h"
#include "framework/TImageList.h"
#include "layoutstore/TActionManager.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

// What an empty editing area leaves enabled.
const char *const enabledAtStart[] = {"EditPaste1", "FileOpen1", "FileSaveAs1", "FileExit1"};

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
    // Hues 0, 40, ... 280 for indices 0 to 7 keep the eight squares apart from one another.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 2; y < 14; ++y) {
        for (int x = 2; x < 14; ++x)
            image.setPixelColor(x, y, QColor::fromHsv(index * 40, 200, 200));
    }
    return image;
}

// The window starts in an empty directory, where it finds no layout file;
// the test's own directory is current again once it exists.
QString testDirectory;

// Runs while the base-class argument is evaluated, so before TForm1's constructor; its null result
// is the argument TForm1 receives.
QWidget *inEmptyDirectory()
{
    // Static, so the directory still exists after this function returns and for as long as the
    // window is being built.
    static QTemporaryDir empty;
    testDirectory = QDir::currentPath();
    QDir::setCurrent(empty.path());
    return nullptr;
}

} // namespace

TestWindow::TestWindow()
    : TForm1(inEmptyDirectory())
    , menuBar(ActionMainMenuBar1)
    , toolBar(ActionToolBar1)
    , editor(RichEdit1)
    , manager(ActionManager1)
{
    QDir::setCurrent(testDirectory);
    // The program's application object routes its keys.
    new ShortcutRouter(this);

    auto *squares = new TImageList(this);
    for (int i = 0; i < 8; ++i)
        squares->add(glyph(i));
    manager->setImages(squares);

    // Each action the manager holds gets an entry, enabled only when its name is in
    // enabledAtStart.
    for (Action *action : manager->actions()) {
        StandIn &standIn = m_standIns[action->objectName()];
        standIn.enabledRule = startsEnabled(action->objectName());
        action->setEnabled(standIn.enabledRule);
    }
    // Marking each update handled keeps the action at its enabledRule, so a test enables a command
    // by changing that rule.
    manager->setOnUpdate([this](Action *action, bool &handled) {
        StandIn &standIn = m_standIns[action->objectName()];
        ++standIn.updates;
        action->setEnabled(standIn.enabledRule);
        handled = true;
    });
    manager->setOnExecute([this](Action *action, bool &handled) {
        ++m_standIns[action->objectName()].executed;
        handled = true;
    });
    RichEdit1->setFocus();
}

Action *TestWindow::action(const char *name) const
{
    return component<Action>(name);
}

QString TestWindow::executedAction() const
{
    QString names;
    // Appends each name with a nonzero count, so two executed actions give their names run
    // together, which a comparison with a single name rejects.
    for (auto it = m_standIns.cbegin(); it != m_standIns.cend(); ++it) {
        if (it.value().executed > 0)
            names += it.key();
    }
    return names;
}

void TestWindow::resetCounts()
{
    // Only the counts are cleared; each enabledRule stays as the test last set it.
    for (StandIn &standIn : m_standIns) {
        standIn.executed = 0;
        standIn.updates = 0;
    }
}
