/*
 * Tests the editing commands, a plain action, the file actions, action list handlers and action
 * links against an editing area in a live window. A Window fixture lays out a TRichEdit and a line
 * edit in a Form and creates one action of each kind. It can also bring the area's text, selection
 * and undo stack, and the clipboard, to a given state. Enabled states change only when an action's
 * update runs, so checks call update or updateAll first. execute brings an action up to date by
 * itself before running it. Each test starts with the clipboard cleared.
 */
#include "ScriptedDialogs.h"

#include "commands/EditActions.h"
#include "commands/FileActions.h"
#include "commands/TAction.h"
#include "editor/TRichEdit.h"
#include "framework/ActionLink.h"
#include "framework/ActionList.h"
#include "framework/Form.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>

// A window with an editing area, a second control to take the focus away,
// and one action of each kind.
struct Window
{
    Form form;
    // Every widget and action has the form as its parent, so each goes away with the Window.
    TRichEdit *edit = new TRichEdit(&form);
    QLineEdit *other = new QLineEdit(&form);
    TEditCut *cut = new TEditCut(&form);
    TEditCopy *copy = new TEditCopy(&form);
    TEditPaste *paste = new TEditPaste(&form);
    TEditSelectAll *selectAll = new TEditSelectAll(&form);
    TEditUndo *undo = new TEditUndo(&form);
    TEditDelete *del = new TEditDelete(&form);
    // A plain TAction with nothing attached, used for the enabled rule of an action without a
    // target.
    TAction *about = new TAction(&form);
    TFileOpen *open = new TFileOpen(&form);
    TFileExit *exit = new TFileExit(&form);

    Window()
    {
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(edit);
        layout->addWidget(other);
        form.show();
        form.activateWindow();
        edit->setFocus();
    }
    // The editing commands by the names the user knows them by.
    QList<QPair<QString, Action *>> commands() const
    {
        // This order is the order in which enabledCommands reports names, and the enabled lists in
        // the data rows follow it.
        return {{"Cut", cut},   {"Copy", copy}, {"Paste", paste}, {"Select All", selectAll},
                {"Undo", undo}, {"Delete", del}};
    }
    Action *command(const QString &name) const
    {
        for (const auto &[commandName, action] : commands()) {
            if (commandName == name)
                return action;
        }
        // An unknown name stops the run instead of returning null.
        qFatal("no command %s", qPrintable(name));
    }
    void updateAll() const
    {
        for (const auto &command : commands())
            command.second->update();
    }
    // The commands a menu would offer now, each brought up to date first.
    QStringList enabledCommands() const
    {
        updateAll();
        QStringList names;
        for (const auto &[name, action] : commands()) {
            if (action->isEnabled())
                names << name;
        }
        return names;
    }
    void select(int start, int end) const
    {
        QTextCursor cursor = edit->textCursor();
        // The anchor goes to start and the position to end, so an end before start gives a
        // backward selection.
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }
    // The state a user brings the area to: `loaded` text as from a file
    // (nothing to undo), `typed` at its end from the keyboard (something to
    // undo), then `selectLeft` characters selected with Shift+Left from the
    // end, and the clipboard holding text, a picture only ("<image>") or
    // nothing ("").
    void prepare(const QString &loaded, const QString &typed, int selectLeft, const QString &clipboard) const
    {
        edit->setPlainText(loaded);
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, typed);
        // Each Shift+Left extends the selection one character further left of the end, so 5 over
        // "hello world" selects "world".
        for (int i = 0; i < selectLeft; ++i)
            QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
        // A 4x4 image puts a picture and no text on the clipboard, which must not enable Paste.
        if (clipboard == QLatin1String("<image>"))
            QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
        else if (!clipboard.isEmpty())
            QGuiApplication::clipboard()->setText(clipboard);
        else
            QGuiApplication::clipboard()->clear();
    }
};

class TestEditActions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void enabledRules_data();
    void enabledRules();
    void effects_data();
    void effects();
    void stateIsStaleUntilAnUpdate();
    void editActionsNeedTheFocusedEditingArea();
    void plainActionGoesDisabledAtItsFirstUpdate();
    void listHandlersComeFirst();
    void fileActionsStayEnabledAndRunAnywhere();
    void exitAsksTheWindowToClose();
    void linkMirrorsTheActionAndClicksOnlyWhenEnabled();
};

void TestEditActions::init()
{
    QGuiApplication::clipboard()->clear();
}

void TestEditActions::enabledRules_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("selectLeft");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("enabled");

    // all follows the order of commands().
    const QStringList all = {"Cut", "Copy", "Paste", "Select All", "Undo", "Delete"};
    QTest::newRow("empty area, empty clipboard") << ""
                                                 << "" << 0 << "" << QStringList();
    // Paste depends only on text being on the clipboard, not on the area having content.
    QTest::newRow("empty area, text on clipboard") << ""
                                                   << "" << 0 << "x" << QStringList{"Paste"};
    QTest::newRow("picture only on clipboard") << ""
                                               << "" << 0 << "<image>" << QStringList();
    QTest::newRow("caret in text") << "abc"
                                   << "" << 0 << "" << QStringList{"Select All"};
    // Text set as if loaded leaves nothing to undo, so Undo stays off even when everything else is
    // on.
    QTest::newRow("selection, text on clipboard")
        << "abc"
        << "" << 2 << "x" << QStringList{"Cut", "Copy", "Paste", "Select All", "Delete"};
    // A line break alone is content, so Select All is offered.
    QTest::newRow("a lone line break is not empty") << "\n"
                                                    << "" << 0 << "" << QStringList{"Select All"};
    // Typing one character makes Undo available and gives Select All something to select.
    QTest::newRow("after typing") << ""
                                  << "d" << 0 << "" << QStringList{"Select All", "Undo"};
    QTest::newRow("after typing, selection, text on clipboard") << "abc"
                                                                << "d" << 2 << "x" << all;
}

// Which commands a user is offered for the state the area is in.
void TestEditActions::enabledRules()
{
    QFETCH(QString, loaded);
    QFETCH(QString, typed);
    QFETCH(int, selectLeft);
    QFETCH(QString, clipboard);

    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.prepare(loaded, typed, selectLeft, clipboard);
    QTEST(w.enabledCommands(), "enabled");
}

void TestEditActions::effects_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("ran");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("selected");

    // "world" selected at the end and "X" on the clipboard.
    QTest::newRow("cut") << "hello world"
                         << ""
                         << "Cut" << true << "hello "
                         << "world"
                         << "";
    // Copy leaves both the text and the selection in place and replaces "X" on the clipboard.
    QTest::newRow("copy") << "hello world"
                          << ""
                          << "Copy" << true << "hello world"
                          << "world"
                          << "world";
    // Paste replaces the selection with "X" and leaves nothing selected.
    QTest::newRow("paste") << "hello world"
                           << ""
                           << "Paste" << true << "hello X"
                           << "X"
                           << "";
    QTest::newRow("select all") << "hello world"
                                << ""
                                << "Select All" << true << "hello world"
                                << "X"
                                << "hello world";
    // With nothing to undo, execute returns false and the selection stays.
    QTest::newRow("undo with nothing to undo") << "hello world"
                                               << ""
                                               << "Undo" << false << "hello world"
                                               << "X"
                                               << "world";
    // One Undo takes back all of the typed "world", even though it was typed key by key and then
    // selected.
    QTest::newRow("undo takes back the typing") << "hello "
                                                << "world"
                                                << "Undo" << true << "hello "
                                                << "X"
                                                << "";
    // Delete removes the selection but leaves "X" on the clipboard.
    QTest::newRow("delete leaves the clipboard") << "hello world"
                                                 << ""
                                                 << "Delete" << true << "hello "
                                                 << "X"
                                                 << "";
}

// What choosing a command does to the text, the clipboard and the selection.
void TestEditActions::effects()
{
    QFETCH(QString, loaded);
    QFETCH(QString, typed);
    QFETCH(QString, command);

    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    // Five characters are selected from the end; the check below makes sure every row starts with
    // "world" selected.
    w.prepare(loaded, typed, 5, QStringLiteral("X"));
    QCOMPARE(w.edit->textCursor().selectedText(), QStringLiteral("world"));

    // execute reports whether the command ran.
    QTEST(w.command(command)->execute(), "ran");
    QTEST(w.edit->toPlainText(), "text");
    QTEST(QGuiApplication::clipboard()->text(), "clipboard");
    QTEST(w.edit->textCursor().selectedText(), "selected");
}

void TestEditActions::stateIsStaleUntilAnUpdate()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.edit->setPlainText(QStringLiteral("abc"));
    w.updateAll();
    // Nothing is selected yet, so Cut is off after the update.
    QVERIFY(!w.cut->isEnabled());

    w.select(0, 2);
    // Selecting text does not re-enable Cut by itself; only Cut's next update does.
    QVERIFY(!w.cut->isEnabled());
    w.cut->update();
    QVERIFY(w.cut->isEnabled());
}

void TestEditActions::editActionsNeedTheFocusedEditingArea()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.edit->setPlainText(QStringLiteral("abc"));
    w.selectAll->update();
    QVERIFY(w.selectAll->isEnabled());

    w.other->setFocus();
    // With the focus on another control, execute refuses to run, and because it updates first it
    // also leaves Select All disabled.
    QVERIFY(!w.selectAll->execute());
    QVERIFY(!w.selectAll->isEnabled());
    QCOMPARE(w.edit->selLength(), 0);

    // Back on the area, the next update enables Select All again.
    w.edit->setFocus();
    w.selectAll->update();
    QVERIFY(w.selectAll->isEnabled());
}

void TestEditActions::plainActionGoesDisabledAtItsFirstUpdate()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    // A plain action with nothing attached starts enabled but turns off at its first update and
    // stays off.
    QVERIFY(w.about->isEnabled());
    w.about->update();
    QVERIFY(!w.about->isEnabled());
    QVERIFY(!w.about->execute());
    w.about->update();
    QVERIFY(!w.about->isEnabled());
}

// The action list's handlers, when they handle an update or an execution,
// leave the target alone; when they do not, the target's rules go on.
void TestEditActions::listHandlersComeFirst()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.prepare(QStringLiteral("text"), QString(), 0, QString());
    ActionList list;
    list.addAction(w.cut);
    bool handle = true;
    QList<Action *> updated;
    QList<Action *> executed;
    list.setOnUpdate([&](Action *action, bool &handled) {
        updated << action;
        // The update handler forces Cut on, so whether Cut stays on depends on handled: when true,
        // the target's rule is skipped.
        action->setEnabled(true);
        handled = handle;
    });
    list.setOnExecute([&](Action *action, bool &handled) {
        executed << action;
        handled = handle;
    });

    // Nothing is selected, so the target's rule would disable Cut.
    QVERIFY(w.cut->execute());
    // execute ran the update handler and then the execute handler once each; since both handled,
    // the area's text is untouched.
    QCOMPARE(updated, QList<Action *>{w.cut});
    QCOMPARE(executed, QList<Action *>{w.cut});
    QCOMPARE(w.edit->toPlainText(), QStringLiteral("text"));

    // From here the handlers still run but do not handle, so Cut's own rules decide.
    handle = false;
    w.select(0, 2);
    QVERIFY(w.cut->execute());
    // With "te" selected, the target cuts it.
    QCOMPARE(w.edit->toPlainText(), QStringLiteral("xt"));
    // This update also reaches the handler, which turns Cut on, but the target's rule then turns
    // it off because nothing is selected now.
    w.cut->update();
    QVERIFY(!w.cut->isEnabled());
    // Three updates (two from execute, one direct) and two executions in all.
    QCOMPARE(updated.size(), 3);
    QCOMPARE(executed.size(), 2);
}

void TestEditActions::fileActionsStayEnabledAndRunAnywhere()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.other->setFocus();
    // The file action stays enabled even though the editing area has lost the focus.
    w.open->update();
    QVERIFY(w.open->isEnabled());
    ScriptedDialogs dialogs;
    // A cancelled dialog still counts as the action having run.
    dialogs.queueCancelledFile();
    QVERIFY(w.open->execute());
}

void TestEditActions::exitAsksTheWindowToClose()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    int asked = 0;
    // The close query refuses, so Exit leaves the window open but still reports that it ran.
    w.form.setOnCloseQuery([&asked](QObject *, bool &canClose) {
        ++asked;
        canClose = false;
    });
    QVERIFY(w.exit->execute());
    QCOMPARE(asked, 1);
    QVERIFY(w.form.isVisible());
}

void TestEditActions::linkMirrorsTheActionAndClicksOnlyWhenEnabled()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.edit->setPlainText(QStringLiteral("abc"));
    int changes = 0;
    // The callback counts each change the link mirrors from its action; attaching an action counts
    // as one.
    ActionLink link([&changes] { ++changes; });
    link.setAction(w.selectAll);
    QCOMPARE(changes, 1);

    w.selectAll->setEnabled(false);
    QCOMPARE(changes, 2);
    // A disabled action makes click return false and do nothing.
    QVERIFY(!link.click());
    QCOMPARE(w.edit->selLength(), 0);

    w.selectAll->setEnabled(true);
    // Once the action is enabled again, click runs Select All over "abc".
    QVERIFY(link.click());
    QCOMPARE(w.edit->selLength(), 3);
}

QTEST_MAIN(TestEditActions)
#include "tst_editactions.moc"
