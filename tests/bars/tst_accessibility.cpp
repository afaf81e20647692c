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

QStringList *recorded = nullptr;

QString nameOf(QAccessibleInterface *iface)
{
    if (!iface)
        return QStringLiteral("?");
    const QString name = iface->text(QAccessible::Name);
    return name.isEmpty() && iface->object() ? iface->object()->objectName() : name;
}

// Keeps the events a screen reader acts on, as "Type" or "Type:name".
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
    case QAccessible::NameChanged: line = QStringLiteral("NameChanged:"); break;
    case QAccessible::StateChanged:
        if (!static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().disabled)
            return;
        line = QStringLiteral("Disabled:");
        break;
    default: return;
    }
    if (line.endsWith(QLatin1Char(':')))
        line += nameOf(event->accessibleInterface());
    recorded->append(line);
}

QAccessibleInterface *childNamed(QAccessibleInterface *parent, const QString &name)
{
    for (int i = 0; i < parent->childCount(); ++i) {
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
        DropDownMenu *menu = mode().dropDown();
        return menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
    }
    // Starts menu mode with `start` typed to the editor, presses `keys` and
    // runs `inside` in that menu mode, which is left afterwards.
    void inMenuMode(const QKeyCombination &start, const Keys &keys, const std::function<void()> &inside);

    TestWindow *m_window = nullptr;
    QStringList m_events;
};

void TestAccessibility::init()
{
    m_window = new TestWindow;
    m_window->setWindowTitle(QStringLiteral("Я ЖуКоРQ"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_events.clear();
    recorded = &m_events;
    QAccessible::installUpdateHandler(record);
    // As when a screen reader listens: events are only sent then.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

void TestAccessibility::cleanup()
{
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    recorded = nullptr;
    delete m_window;
    m_window = nullptr;
}

void TestAccessibility::inMenuMode(const QKeyCombination &start, const Keys &keys,
                                   const std::function<void()> &inside)
{
    bool ran = false;
    QTimer::singleShot(0, this, [&] {
        const auto leave = qScopeGuard([&] { mode().end(); });
        for (int key : keys) {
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
    QCOMPARE(file->actionInterface()->actionNames(),
             QStringList(
                 {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()}));
    QCOMPARE(file->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::showMenuAction()),
             QStringList{QStringLiteral("Alt+F")});

    inMenuMode(Qt::Key_Alt, {Qt::Key_Right}, [&] {
        QVERIFY(!file->state().focused);
        QAccessibleInterface *edit = topItem(1);
        QVERIFY(edit->state().focused);
        QVERIFY(edit->state().hotTracked);
        QVERIFY(!edit->state().expanded);
        QCOMPARE(edit->childCount(), 0);
        QTest::keyClick(m_window->editor, Qt::Key_Down);
        // The open drop-down is the item's child; the focus is on its row.
        QVERIFY(edit->state().expanded);
        QVERIFY(!edit->state().focused);
        QCOMPARE(edit->childCount(), 1);
        QCOMPARE(edit->child(0)->role(), QAccessible::PopupMenu);
        QCOMPARE(edit->child(0)->parent()->object(), m_window->menuBar->buttons().at(1));
    });
    QVERIFY(!topItem(1)->state().focused);
}

void TestAccessibility::topItemOpensItsMenu()
{
    // The press returns at once; menu mode starts after it.
    bool opened = false;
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
    QTRY_VERIFY(opened);
    QVERIFY(!mode().isActive());
}

void TestAccessibility::dropDownRows()
{
    inMenuMode(QKeyCombination(Qt::AltModifier, Qt::Key_F), {Qt::Key_Down}, [&] {
        QAccessibleInterface *menu = openMenu();
        QCOMPARE(menu->role(), QAccessible::PopupMenu);
        QCOMPARE(childNames(menu, QAccessible::MenuItem), QStringList({"Open...", "Save As...", "Exit"}));
        QAccessibleInterface *open = menu->child(0);
        QAccessibleInterface *saveAs = menu->child(1);
        QCOMPARE(menu->indexOfChild(saveAs), 1);
        QCOMPARE(saveAs->parent()->object(), mode().dropDown());
        QVERIFY(saveAs->state().focused);
        QVERIFY(saveAs->state().selected);
        QVERIFY(!open->state().focused);
        QVERIFY(!saveAs->state().checkable);
        QCOMPARE(open->text(QAccessible::Accelerator), QStringLiteral("Ctrl+O"));
        QCOMPARE(open->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList{QStringLiteral("Ctrl+O")});
        QCOMPARE(saveAs->text(QAccessible::Accelerator), QString());
        QCOMPARE(saveAs->text(QAccessible::Description),
                 QStringLiteral("Saves the active file with a new name"));
        const QRect row = mode().dropDown()->row(1).rect;
        QCOMPARE(saveAs->rect(), QRect(mode().dropDown()->mapToGlobal(row.topLeft()), row.size()));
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
        QCOMPARE(menu->childCount(), 3);
        QAccessibleInterface *button = menu->child(2);
        QCOMPARE(button->role(), QAccessible::PushButton);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Expand"));
        QCOMPARE(button->parent(), menu);
        QCOMPARE(menu->indexOfChild(button), 2);
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!mode().dropDown()->isCollapsed());
        QCOMPARE(childNames(openMenu(), QAccessible::MenuItem),
                 QStringList({"Cut", "Copy", "Paste", "Select All", "Undo", "Delete"}));
        QCOMPARE(openMenu()->childCount(), 6);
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
    QTRY_COMPARE(m_window->executedAction(), QStringLiteral("FileSaveAs1"));

    m_window->resetCounts();
    m_window->action("FileExit1")->setEnabled(false);
    childNamed(toolBar, QStringLiteral("Exit"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWait(10);
    QCOMPARE(m_window->executedAction(), QString());
}

void TestAccessibility::events_data()
{
    QTest::addColumn<QKeyCombination>("start");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QStringList>("expected");

    const QKeyCombination alt(Qt::Key_Alt);
    const QStringList end{"MenuEnd", "Focus:RichEdit1"};
    QTest::newRow("Alt, then leaving") << alt << Keys{} << QStringList{"MenuStart", "Focus:File"} + end;
    QTest::newRow("Right moves the focus")
        << alt << Keys{Qt::Key_Right} << QStringList{"MenuStart", "Focus:File", "Focus:Edit"} + end;
    QTest::newRow("keys that change nothing say nothing")
        << alt << Keys{Qt::Key_Q, Qt::Key_Tab} << QStringList{"MenuStart", "Focus:File"} + end;
    QTest::newRow("Down opens at a focused row, Esc back to the item")
        << alt << Keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Escape}
        << QStringList{"MenuStart",         "Focus:File",       "PopupMenuStart",       "Focus:Open...",
                       "Selection:Open...", "Focus:Save As...", "Selection:Save As...", "PopupMenuEnd",
                       "Focus:File"}
               + end;
    QTest::newRow("Alt+E, Right from one drop-down to the next")
        << QKeyCombination(Qt::AltModifier, Qt::Key_E) << Keys{Qt::Key_Right}
        << QStringList{"MenuStart",    "PopupMenuStart", "Focus:Cut",   "Selection:Cut",
                       "PopupMenuEnd", "PopupMenuStart", "Focus:About", "Selection:About"}
               + QStringList{"PopupMenuEnd"} + end;
}

void TestAccessibility::events()
{
    QFETCH(QKeyCombination, start);
    QFETCH(Keys, keys);
    inMenuMode(start, keys, [] {});
    QTEST(m_events, "expected");
}

void TestAccessibility::rowTurningDisabled()
{
    inMenuMode(QKeyCombination(Qt::AltModifier, Qt::Key_E), {}, [&] {
        m_events.clear();
        Action *paste = m_window->action("EditPaste1");
        paste->setEnabled(false);
        // Other changes of the action are not a state change.
        paste->setHint(QStringLiteral("Paste|Puts the Clipboard here"));
        m_window->action("EditCopy1")->setEnabled(true);
        QCOMPARE(m_events, QStringList({"Disabled:Paste", "Disabled:Copy"}));
        QVERIFY(childNamed(openMenu(), QStringLiteral("Paste"))->state().disabled);
        QVERIFY(!childNamed(openMenu(), QStringLiteral("Copy"))->state().disabled);
        m_events.clear();
    });
}

void TestAccessibility::statusBarNamesItsText()
{
    auto *statusBar = new TStatusBar(m_window);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(statusBar);
    QCOMPARE(iface->role(), QAccessible::StatusBar);
    statusBar->setSimpleText(QStringLiteral("Opens an existing file"));
    statusBar->setSimpleText(QStringLiteral("Opens an existing file"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Opens an existing file"));
    statusBar->setSimpleText(QStringLiteral("Quits the application"));
    QCOMPARE(m_events,
             QStringList({"NameChanged:Opens an existing file", "NameChanged:Quits the application"}));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
