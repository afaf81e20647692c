/*
 * Tests what the menu bar, tool bar, drop-down menus and status bar of TestWindow expose through
 * Qt accessibility: roles, names, states, actions, key bindings, geometry, and the events a screen
 * reader acts on. init() installs record() as the update handler. record() reduces each event to a
 * short line in m_events and keeps the ids of reachable objects in m_named, reaching them through
 * the file-level pointers recorded and named; cleanup() undoes all of this. inMenuMode() drives
 * keyboard menu mode and ends it through a scope guard, so its checks run while menus are open.
 */
#include "TestWindow.h"

#include "bars/DropDownMenu.h"
#include "bars/MenuBarButton.h"
#include "bars/MenuMode.h"
#include "bars/TActionMainMenuBar.h"
#include "bars/TActionToolBar.h"
#include "bars/ToolButton.h"
#include "framework/Action.h"
#include "framework/TStatusBar.h"
#include "layoutstore/ActionBars.h"
#include "layoutstore/ActionClientItem.h"
#include "layoutstore/TActionManager.h"

#include <QAccessible>
#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>

using Keys = QList<int>;

namespace {

// Point at the test object's lists only between init() and cleanup(); record() does nothing while
// recorded is null.
QStringList *recorded = nullptr;
// Every object an event named, to be found again later.
QList<QAccessible::Id> *named = nullptr;

// The accessible name, falling back to the object's objectName when that is empty, or "?" when
// there is no interface.
QString nameOf(QAccessibleInterface *iface)
{
    if (!iface)
        return QStringLiteral("?");
    const QString name = iface->text(QAccessible::Name);
    return name.isEmpty() && iface->object() ? iface->object()->objectName() : name;
}

// Whether a tool can walk from `iface` up to its window, each object found
// again among its parent's children.
bool reachable(QAccessibleInterface *iface)
{
    if (!iface)
        return false;
    // Climbs until it reaches an object with the Window role. At each step the child must be valid
    // and not marked invalid, and its parent must list it at the index it reports, so an object
    // dropped from its parent's children fails.
    for (QAccessibleInterface *child = iface; child->role() != QAccessible::Window;) {
        QAccessibleInterface *parent = child->parent();
        if (!child->isValid() || child->state().invalid || !parent)
            return false;
        const int index = parent->indexOfChild(child);
        if (index < 0 || parent->child(index) != child)
            return false;
        child = parent;
    }
    return true;
}

// Keeps the events a screen reader acts on, as "Type" or "Type:name", and
// marks those naming an object a tool cannot reach.
void record(QAccessibleEvent *event)
{
    if (!recorded)
        return;
    QString line;
    switch (event->type()) {
    case QAccessible::MenuStart: line = QStringLiteral("MenuStart"); break;
    case QAccessible::MenuEnd: line = QStringLiteral("MenuEnd"); break;
    case QAccessible::PopupMenuStart: line = QStringLiteral("PopupMenuStart"); break;
    case QAccessible::PopupMenuEnd: line = QStringLiteral("PopupMenuEnd"); break;
    case QAccessible::Focus: line = QStringLiteral("Focus:"); break;
    case QAccessible::Selection: line = QStringLiteral("Selection:"); break;
    case QAccessible::SelectionRemove: line = QStringLiteral("Unselected:"); break;
    case QAccessible::ObjectCreated: line = QStringLiteral("Added:"); break;
    case QAccessible::NameChanged: line = QStringLiteral("NameChanged:"); break;
    case QAccessible::StateChanged:
        // Kept only when the disabled flag is among the changed states, in either direction: the
        // line reads "Disabled:" whether the object became disabled or enabled.
        if (!static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().disabled)
            return;
        line = QStringLiteral("Disabled:");
        break;
    default: return;
    }
    QAccessibleInterface *iface = event->accessibleInterface();
    // Lines ending in ':' take the object's name; the menu start and end lines stay bare.
    if (line.endsWith(QLatin1Char(':')))
        line += nameOf(iface);
    // Only reachable objects are remembered in named, for later tests to look up again by id.
    if (!reachable(iface))
        line += QStringLiteral(" (unreachable)");
    else if (named)
        named->append(QAccessible::uniqueId(iface));
    recorded->append(line);
}

QAccessibleInterface *childNamed(QAccessibleInterface *parent, const QString &name)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        // Returns the first child whose accessible name matches exactly, or null.
        if (QAccessibleInterface *child = parent->child(i); child && child->text(QAccessible::Name) == name)
            return child;
    }
    return nullptr;
}

QStringList childNames(QAccessibleInterface *parent, QAccessible::Role role)
{
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface *child = parent->child(i);
        // Invisible children are left out, so a hidden row or a collapsed drop-down's button is
        // not listed.
        if (child && child->role() == role && !child->state().invisible)
            names << child->text(QAccessible::Name);
    }
    return names;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowAndBars();
    void topItemStates();
    void topItemOpensItsMenu();
    void dropDownRows();
    void collapsedMenuHasExpandButton();
    void toolButtonPress();
    void events_data();
    void events();
    void namedObjectsOutliveTheirDropDown();
    void rowTurningDisabled();
    void statusBarNamesItsText();

private:
    MenuMode &mode() const { return m_window->menuBar->menuMode(); }
    QAccessibleInterface *topItem(int index) const
    {
        return QAccessible::queryAccessibleInterface(m_window->menuBar->buttons().at(index));
    }
    QAccessibleInterface *openMenu() const
    {
        // The open top item's drop-down is its only child; null while no drop-down is open.
        return mode().openIndex() >= 0 ? topItem(mode().openIndex())->child(0) : nullptr;
    }
    // Starts menu mode with `start` typed to the editor, presses `keys` and
    // runs `inside` in that menu mode, which is left afterwards.
    void inMenuMode(const QKeyCombination &start, const Keys &keys, const std::function<void()> &inside);

    TestWindow *m_window = nullptr;
    QStringList m_events;
    QList<QAccessible::Id> m_named;
};

void TestAccessibility::init()
{
    m_window = new TestWindow;
    // A title with non-ASCII letters, so the name check shows the text passes through unchanged.
    m_window->setWindowTitle(QStringLiteral("Я ЖуКоРQ"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_events.clear();
    m_named.clear();
    recorded = &m_events;
    named = &m_named;
    // From here on, record() sees every accessibility update in the process.
    QAccessible::installUpdateHandler(record);
    // As when a screen reader listens: events are only sent then.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

void TestAccessibility::cleanup()
{
    // The reverse of init(); the handler is gone before the window is deleted, so its destruction
    // adds no lines.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    recorded = nullptr;
    named = nullptr;
    delete m_window;
    m_window = nullptr;
}

void TestAccessibility::inMenuMode(const QKeyCombination &start, const Keys &keys,
                                   const std::function<void()> &inside)
{
    bool ran = false;
    // Runs from an event loop that the start key's click must spin; the checks after the click
    // expect menu mode to have begun and ended inside it.
    QTimer::singleShot(0, this, [&] {
        // Ends menu mode however inside() is left, including when a failed QVERIFY returns early
        // from the lambda.
        const auto leave = qScopeGuard([&] { mode().end(); });
        for (int key : keys) {
            // Keys are held as combined ints; fromCombined splits them back into key and
            // modifiers.
            const QKeyCombination combination = QKeyCombination::fromCombined(key);
            QTest::keyClick(m_window->editor, combination.key(), combination.keyboardModifiers());
        }
        inside();
        ran = true;
    });
    QTest::keyClick(m_window->editor, start.key(), start.keyboardModifiers());
    QVERIFY(ran);
    QVERIFY(!mode().isActive());
}

void TestAccessibility::windowAndBars()
{
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_window);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Я ЖуКоРQ"));

    QAccessibleInterface *menuBar = QAccessible::queryAccessibleInterface(m_window->menuBar);
    QCOMPARE(menuBar->role(), QAccessible::MenuBar);
    QCOMPARE(menuBar->parent()->object(), m_window);
    QCOMPARE(childNames(menuBar, QAccessible::MenuItem), QStringList({"File", "Edit", "Help"}));
    QCOMPARE(window->indexOfChild(menuBar) >= 0, true);

    QAccessibleInterface *toolBar = QAccessible::queryAccessibleInterface(m_window->toolBar);
    QCOMPARE(toolBar->role(), QAccessible::ToolBar);
    QCOMPARE(childNames(toolBar, QAccessible::Button), QStringList({"Open...", "Save As...", "Exit"}));
    QAccessibleInterface *open = childNamed(toolBar, QStringLiteral("Open..."));
    QCOMPARE(open->text(QAccessible::Description), QStringLiteral("Opens an existing file"));
    // Tool bar buttons offer only the press action.
    QCOMPARE(open->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    QVERIFY(!open->state().disabled);

    // A button's state follows its action.
    m_window->action("FileExit1")->setEnabled(false);
    QVERIFY(childNamed(toolBar, QStringLiteral("Exit"))->state().disabled);
    QVERIFY(m_events.contains(QStringLiteral("Disabled:Exit")));
}

void TestAccessibility::topItemStates()
{
    // Help's only item hidden: nothing to open.
    m_window->action("Action1")->setVisible(false);
    QAccessibleInterface *help = topItem(2);
    QVERIFY(help->state().disabled);
    QVERIFY(help->actionInterface()->actionNames().isEmpty());

    QAccessibleInterface *file = topItem(0);
    QVERIFY(!file->state().disabled);
    QVERIFY(!file->state().focused);
    // An enabled top item offers showing its menu as well as pressing, with its access key as the
    // binding.
    QCOMPARE(file->actionInterface()->actionNames(),
             QStringList(
                 {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()}));
    QCOMPARE(file->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::showMenuAction()),
             QStringList{QStringLiteral("Alt+F")});

    // Alt enters menu mode on File; Right moves the focus to Edit.
    inMenuMode(Qt::Key_Alt, {Qt::Key_Right}, [&] {
        QVERIFY(!file->state().focused);
        QAccessibleInterface *edit = topItem(1);
        QVERIFY(edit->state().focused);
        QVERIFY(edit->state().hotTracked);
        // Its drop-down is its one child, closed or open, as the same object.
        QCOMPARE(edit->childCount(), 1);
        QAccessibleInterface *menu = edit->child(0);
        QCOMPARE(menu->role(), QAccessible::PopupMenu);
        QCOMPARE(menu->parent(), edit);
        // While closed, the drop-down already exists as the child, only invisible.
        QVERIFY(menu->state().invisible);
        QTest::keyClick(m_window->editor, Qt::Key_Down);
        QCOMPARE(edit->child(0), menu);
        QVERIFY(!menu->state().invisible);
        // The focus is on its row.
        QVERIFY(!edit->state().focused);
        // Neither expanded nor collapsed, open or not: no event could tell a
        // tool of the change, and it would keep the first answer.
        QVERIFY(!edit->state().expanded && !edit->state().collapsed);
    });
    QVERIFY(!topItem(1)->state().focused);
    QVERIFY(!topItem(1)->state().expanded && !topItem(1)->state().collapsed);
}

void TestAccessibility::topItemOpensItsMenu()
{
    // The press returns at once; menu mode starts after it.
    bool opened = false;
    // Polls on every pass of the event loop, because showing the menu only starts menu mode after
    // doAction has returned.
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, this, [&] {
        if (!mode().isActive())
            return;
        watch.stop();
        const auto leave = qScopeGuard([&] { mode().end(); });
        QCOMPARE(mode().openIndex(), 1);
        QCOMPARE(nameOf(openMenu()->child(0)), QStringLiteral("Cut"));
        QVERIFY(openMenu()->child(0)->state().focused);
        opened = true;
    });
    watch.start();
    topItem(1)->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(!mode().isActive());
    // QTRY_VERIFY spins the loop, so the watch sees menu mode start, checks the open Edit
    // drop-down and ends the mode.
    QTRY_VERIFY(opened);
    QVERIFY(!mode().isActive());
}

void TestAccessibility::dropDownRows()
{
    // Alt+F opens File with Open... focused; Down moves the focus to Save As...
    inMenuMode(QKeyCombination(Qt::AltModifier, Qt::Key_F), {Qt::Key_Down}, [&] {
        QAccessibleInterface *menu = openMenu();
        QCOMPARE(menu->role(), QAccessible::PopupMenu);
        QCOMPARE(childNames(menu, QAccessible::MenuItem), QStringList({"Open...", "Save As...", "Exit"}));
        QAccessibleInterface *open = menu->child(0);
        QAccessibleInterface *saveAs = menu->child(1);
        QCOMPARE(menu->indexOfChild(saveAs), 1);
        QCOMPARE(saveAs->parent(), menu);
        QVERIFY(saveAs->state().focused);
        QVERIFY(saveAs->state().selected);
        QVERIFY(!open->state().focused);
        QVERIFY(!saveAs->state().checkable);
        QCOMPARE(open->text(QAccessible::Accelerator), QStringLiteral("Ctrl+O"));
        // The access key, as pressed in the open menu, then the shortcut.
        const QString press = QAccessibleActionInterface::pressAction();
        QCOMPARE(open->actionInterface()->keyBindingsForAction(press), QStringList({"O", "Ctrl+O"}));
        // Save As... has no shortcut: only its access key, and an empty Accelerator text.
        QCOMPARE(saveAs->actionInterface()->keyBindingsForAction(press), QStringList{"A"});
        QCOMPARE(saveAs->text(QAccessible::Accelerator), QString());
        QCOMPARE(saveAs->text(QAccessible::Description),
                 QStringLiteral("Saves the active file with a new name"));
        const QRect row = mode().dropDown()->row(1).rect;
        // The row rect is in drop-down coordinates, while the interface reports screen
        // coordinates.
        QCOMPARE(saveAs->rect(), QRect(mode().dropDown()->mapToGlobal(row.topLeft()), row.size()));
        // childAt at the row's centre gives back the same interface.
        QCOMPARE(menu->childAt(saveAs->rect().center().x(), saveAs->rect().center().y()), saveAs);

        // Right to Edit: its disabled rows say so.
        QTest::keyClick(m_window->editor, Qt::Key_Right);
        QAccessibleInterface *edit = openMenu();
        QVERIFY(childNamed(edit, QStringLiteral("Cut"))->state().disabled);
        QVERIFY(!childNamed(edit, QStringLiteral("Paste"))->state().disabled);
    });
}

void TestAccessibility::collapsedMenuHasExpandButton()
{
    // Third session, only Copy and Paste of Edit used: Edit opens collapsed.
    m_window->manager->actionBars().setSessionCount(3);
    // Rows 1 and 2 of Edit (Copy and Paste) and the Edit item itself get one more use, recorded in
    // session 2, so in session 3 Edit opens showing only them.
    for (int row : {1, 2}) {
        for (ActionClientItem *item : {m_window->menuBar->buttons().at(1)->item()->items().at(row),
                                       m_window->menuBar->buttons().at(1)->item()}) {
            item->setUsageCount(item->usageCount() + 1);
            item->setLastSession(2);
        }
    }
    bool expanded = false;
    inMenuMode(QKeyCombination(Qt::AltModifier, Qt::Key_E), {}, [&] {
        QAccessibleInterface *menu = openMenu();
        QCOMPARE(childNames(menu, QAccessible::MenuItem), QStringList({"Copy", "Paste"}));
        // Two rows plus the expand button as the third child.
        QCOMPARE(menu->childCount(), 3);
        QAccessibleInterface *button = menu->child(2);
        QCOMPARE(button->role(), QAccessible::PushButton);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Expand"));
        QCOMPARE(button->parent(), menu);
        QCOMPARE(menu->indexOfChild(button), 2);
        // Cleared so that only the events caused by expanding are compared.
        m_events.clear();
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The press takes effect later; QTRY_VERIFY waits for it.
        QTRY_VERIFY(!mode().dropDown()->isCollapsed());
        QCOMPARE(childNames(openMenu(), QAccessible::MenuItem),
                 QStringList({"Cut", "Copy", "Paste", "Select All", "Undo", "Delete"}));
        QCOMPARE(openMenu()->childCount(), 6);
        // The rows it left out join it, and tools are told.
        QCOMPARE(m_events, QStringList({"Added:Cut", "Added:Select All", "Added:Undo", "Added:Delete"}));
        QVERIFY(button->state().invisible);
        // Once the menu is expanded, the button is no longer among the drop-down's children.
        QCOMPARE(menu->indexOfChild(button), -1);
        expanded = true;
    });
    QVERIFY(expanded);
}

void TestAccessibility::toolButtonPress()
{
    QAccessibleInterface *toolBar = QAccessible::queryAccessibleInterface(m_window->toolBar);
    childNamed(toolBar, QStringLiteral("Save As..."))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // The press is carried out later, so the comparison is retried until it holds.
    QTRY_COMPARE(m_window->executedAction(), QStringLiteral("FileSaveAs1"));

    m_window->resetCounts();
    m_window->action("FileExit1")->setEnabled(false);
    childNamed(toolBar, QStringLiteral("Exit"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // A short wait in which a deferred press would have run; a disabled button's action does not
    // execute.
    QTest::qWait(10);
    QCOMPARE(m_window->executedAction(), QString());
}

void TestAccessibility::events_data()
{
    QTest::addColumn<QKeyCombination>("start");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QStringList>("expected");

    const QKeyCombination alt(Qt::Key_Alt);
    // Every row ends with leaving menu mode and the focus going back to the editor.
    const QStringList end{"MenuEnd", "Focus:RichEdit1"};
    QTest::newRow("Alt, then leaving") << alt << Keys{} << QStringList{"MenuStart", "Focus:File"} + end;
    QTest::newRow("F10, then leaving")
        << QKeyCombination(Qt::Key_F10) << Keys{} << QStringList{"MenuStart", "Focus:File"} + end;
    QTest::newRow("Right moves the focus")
        << alt << Keys{Qt::Key_Right} << QStringList{"MenuStart", "Focus:File", "Focus:Edit"} + end;
    QTest::newRow("keys that change nothing say nothing")
        << alt << Keys{Qt::Key_Q, Qt::Key_Tab} << QStringList{"MenuStart", "Focus:File"} + end;
    // The first Down opens File on Open...; the second unselects Open... before focusing Save
    // As...; Escape ends the popup before unselecting its row, and the focus returns to File.
    QTest::newRow("Down opens at a focused row, Esc back to the item")
        << alt << Keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Escape}
        << QStringList{"MenuStart",         "Focus:File",
                       "PopupMenuStart",    "Focus:Open...",
                       "Selection:Open...", "Unselected:Open...",
                       "Focus:Save As...",  "Selection:Save As...",
                       "PopupMenuEnd",      "Unselected:Save As...",
                       "Focus:File"}
               + end;
    // Alt+E opens Edit directly, with no focus event for the top item; Right ends Edit's popup and
    // starts Help's before Cut is unselected.
    QTest::newRow("Alt+E, Right from one drop-down to the next")
        << QKeyCombination(Qt::AltModifier, Qt::Key_E) << Keys{Qt::Key_Right}
        << QStringList{"MenuStart",       "PopupMenuStart", "Focus:Cut",       "Selection:Cut",
                       "PopupMenuEnd",    "PopupMenuStart", "Unselected:Cut",  "Focus:About",
                       "Selection:About", "PopupMenuEnd",   "Unselected:About"}
               + end;
}

void TestAccessibility::events()
{
    QFETCH(QKeyCombination, start);
    QFETCH(Keys, keys);
    // Nothing runs inside, so only the events from the keys and from leaving are compared.
    inMenuMode(start, keys, [] {});
    QTEST(m_events, "expected");
}

void TestAccessibility::namedObjectsOutliveTheirDropDown()
{
    // A tool reads an event after the program has gone on: what it names is
    // still there, the same object, reachable from the window, also once
    // the drop-down it was in has closed and gone.
    QAccessible::Id open = 0;
    // Alt+F with no further key: File is open on its first row.
    inMenuMode(QKeyCombination(Qt::AltModifier, Qt::Key_F), {}, [&] {
        open = QAccessible::uniqueId(openMenu()->child(0));
        // Right to Edit, Escape back to its top item, Left to File, and Down to reopen File.
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Escape, Qt::Key_Left, Qt::Key_Down}) {
            QTest::keyClick(m_window->editor, key);
            // Runs pending deleteLater deletions at once, so an object destroyed on closing is
            // really gone before the ids are checked.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            for (QAccessible::Id id : std::as_const(m_named)) {
                QAccessibleInterface *iface = QAccessible::accessibleInterface(id);
                QVERIFY2(reachable(iface), qPrintable(nameOf(iface)));
            }
        }
        // The reopened File drop-down's first row is the same object as before it closed.
        QCOMPARE(QAccessible::uniqueId(openMenu()->child(0)), open);
    });
    QVERIFY(reachable(QAccessible::accessibleInterface(open)));
    // No event named an unreachable object either.
    QCOMPARE(m_events.filter(QStringLiteral("unreachable")), QStringList());
}

void TestAccessibility::rowTurningDisabled()
{
    inMenuMode(QKeyCombination(Qt::AltModifier, Qt::Key_E), {}, [&] {
        // A tool has read the rows.
        QAccessibleInterface *paste = childNamed(openMenu(), QStringLiteral("Paste"));
        QAccessibleInterface *copy = childNamed(openMenu(), QStringLiteral("Copy"));
        m_events.clear();
        Action *pasteAction = m_window->action("EditPaste1");
        pasteAction->setEnabled(false);
        // Other changes of the action are not a state change.
        pasteAction->setHint(QStringLiteral("Paste|Puts the Clipboard here"));
        // Copy turning enabled also gives a "Disabled:" line, since the flag changed the other
        // way.
        m_window->action("EditCopy1")->setEnabled(true);
        QCOMPARE(m_events, QStringList({"Disabled:Paste", "Disabled:Copy"}));
        QVERIFY(paste->state().disabled);
        QVERIFY(!copy->state().disabled);

        // Closed, a row still tells: its action is updated as the menu
        // opens again, before the row takes the focus.
        QTest::keyClick(m_window->editor, Qt::Key_Escape);
        m_window->standIn("EditCut1").enabledRule = true;
        m_events.clear();
        QTest::keyClick(m_window->editor, Qt::Key_Down);
        // Reopening updates the action before the row takes the focus, so the state change comes
        // first.
        QVERIFY(m_events.contains(QStringLiteral("Disabled:Cut")));
        QVERIFY(m_events.indexOf(QStringLiteral("Disabled:Cut"))
                < m_events.indexOf(QStringLiteral("Focus:Cut")));
        QVERIFY(!childNamed(openMenu(), QStringLiteral("Cut"))->state().disabled);
    });
}

void TestAccessibility::statusBarNamesItsText()
{
    auto *statusBar = new TStatusBar(m_window);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(statusBar);
    QCOMPARE(iface->role(), QAccessible::StatusBar);
    statusBar->setSimpleText(QStringLiteral("Opens an existing file"));
    // Setting the same text twice gives only one NameChanged event.
    statusBar->setSimpleText(QStringLiteral("Opens an existing file"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Opens an existing file"));
    statusBar->setSimpleText(QStringLiteral("Quits the application"));
    QCOMPARE(m_events,
             QStringList({"NameChanged:Opens an existing file", "NameChanged:Quits the application"}));
}

// The test functions run under the application object QTEST_MAIN creates, not under Application.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
