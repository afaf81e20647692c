/*
 * Tests the guard that keeps a window with unsaved typing from closing: closeQuery asks "Save?",
 * and the answer decides whether the window may close and whether a save dialog follows. Most
 * tests replace every dialog with a ScriptedDialogs, queue its answers before the window acts,
 * then read back the recorded messages and file requests. realQuestion instead answers the real
 * QMessageBox through WhenShown. ChangedWindow types one character so each window starts changed,
 * and a custom main builds the Application before the tests run.
 */
#include "CloseRequests.h"
#include "ScriptedDialogs.h"
#include "WhenShown.h"

#include "commands/FileActions.h"
#include "editor/TRichEdit.h"
#include "framework/Application.h"
#include "mainwindow/TForm1.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

// The main window, shown, with one character typed.
struct ChangedWindow
{
    TForm1 form;

    // The typed "a" marks the content changed; secondCloseWhileAsking later checks that this "a"
    // survives.
    ChangedWindow()
    {
        form.show();
        form.activateWindow();
        form.RichEdit1->setFocus();
        QTest::keyClick(form.RichEdit1, Qt::Key_A);
    }
};

} // namespace

class TestCloseGuard : public QObject
{
    Q_OBJECT

private slots:
    void unchangedClosesAtOnce();
    void answers_data();
    void answers();
    void everyWayOfClosingAsks_data();
    void everyWayOfClosingAsks();
    void secondCloseWhileAsking_data();
    void secondCloseWhileAsking();
    void realQuestion_data();
    void realQuestion();
};

void TestCloseGuard::unchangedClosesAtOnce()
{
    ScriptedDialogs dialogs;
    TForm1 form;
    form.show();
    // Moving the cursor and selecting all do not change the content, so closeQuery grants the
    // close without showing any message.
    form.RichEdit1->moveCursor(QTextCursor::End);
    form.RichEdit1->selectAll();
    QVERIFY(form.closeQuery());
    QVERIFY(dialogs.messages.isEmpty());
}

void TestCloseGuard::answers_data()
{
    QTest::addColumn<Dialogs::Button>("button");
    QTest::addColumn<bool>("saveDialogConfirmed");
    QTest::addColumn<bool>("canClose");
    QTest::addColumn<int>("saveDialogs");

    // Only No or a confirmed save lets the window close; a save dialog cancelled after Yes keeps
    // the window, like Cancel.
    QTest::newRow("Cancel keeps the window") << Dialogs::Cancel << false << false << 0;
    QTest::newRow("No closes without saving") << Dialogs::No << false << true << 0;
    QTest::newRow("Yes, save dialog cancelled: the window stays") << Dialogs::Yes << false << false << 1;
    QTest::newRow("Yes, saved: closes") << Dialogs::Yes << true << true << 1;
}

// The question and what each answer does; a window that stays asks again.
void TestCloseGuard::answers()
{
    QFETCH(Dialogs::Button, button);
    QFETCH(bool, saveDialogConfirmed);
    QFETCH(bool, canClose);
    QFETCH(int, saveDialogs);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The name has no extension, so the check below looks for the file with .txt added by the
    // save.
    const QString saved = dir.filePath(QStringLiteral("kept"));
    ScriptedDialogs dialogs;
    dialogs.queueButton(button);
    if (saveDialogs)
        saveDialogConfirmed ? dialogs.queueFile(saved) : dialogs.queueCancelledFile();
    ChangedWindow window;

    QCOMPARE(window.form.closeQuery(), canClose);

    QCOMPARE(dialogs.messages.size(), 1);
    const Dialogs::Message &question = dialogs.messages[0];
    QCOMPARE(question.text, QStringLiteral("Save?"));
    QCOMPARE(question.caption, QStringLiteral("Questions"));
    QCOMPARE(question.buttons, Dialogs::Buttons::YesNoCancel);
    QCOMPARE(question.icon, Dialogs::Icon::None);
    QCOMPARE(question.defaultButton, Dialogs::Yes);
    // Owned by the window, so that nothing reaches it while it asks.
    QVERIFY(!question.ownerless);
    QCOMPARE(dialogs.requests.size(), saveDialogs);
    if (saveDialogs)
        QCOMPARE(dialogs.requests[0].mode, Dialogs::FileMode::Save);
    QCOMPARE(QFile::exists(saved + QStringLiteral(".txt")), saveDialogConfirmed);
    // Even a successful save leaves the content marked changed, so the next close still asks.
    QVERIFY(window.form.contentChanged());

    // closeQuery itself does not close the window, so in every row a second call asks again, and
    // Cancel refuses it here.
    dialogs.queueButton(Dialogs::Cancel);
    QVERIFY(!window.form.closeQuery());
    QCOMPARE(dialogs.messages.size(), 2);
}

void TestCloseGuard::everyWayOfClosingAsks_data()
{
    // Exit: File > Exit and the toolbar's Exit alike.
    CloseRequests::addRows("way");
}

void TestCloseGuard::everyWayOfClosingAsks()
{
    QFETCH(CloseRequests::Way, way);

    ScriptedDialogs dialogs;
    dialogs.queueButton(Dialogs::Cancel);
    ChangedWindow window;
    // request returns whether the close went through; Cancel must refuse it, leave the window
    // shown and not terminate the application.
    QVERIFY(!CloseRequests::request(window.form, way));
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages[0].text, QStringLiteral("Save?"));
    QVERIFY(window.form.isVisible());
    QVERIFY(!Application::isTerminated());
}

void TestCloseGuard::secondCloseWhileAsking_data()
{
    QTest::addColumn<CloseRequests::Way>("way");
    QTest::addColumn<Dialogs::Button>("button");
    QTest::addColumn<bool>("canClose");

    // Two ways of closing crossed with three answers give six rows; only Cancel keeps the window
    // from closing.
    for (CloseRequests::Way way : {CloseRequests::Way::WindowManager, CloseRequests::Way::Exit}) {
        const char *name = CloseRequests::name(way);
        QTest::addRow("%s, then Yes", name) << way << Dialogs::Yes << true;
        QTest::addRow("%s, then No", name) << way << Dialogs::No << true;
        QTest::addRow("%s, then Cancel", name) << way << Dialogs::Cancel << false;
    }
}

// A close asked for while "Save?" is open is absorbed by the open question,
// whose answer then decides as usual; the window and its text survive.
void TestCloseGuard::secondCloseWhileAsking()
{
    QFETCH(CloseRequests::Way, way);
    QFETCH(Dialogs::Button, button);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // This name carries .rtf, and the check below expects the file under exactly that name.
    const QString saved = dir.filePath(QStringLiteral("kept.rtf"));
    ScriptedDialogs dialogs;
    ChangedWindow window;
    bool secondGranted = true;
    bool nativeAfterSecond = false;
    // The queued callable runs while the question is open. It makes the second close request and
    // records whether that request was granted and whether the window still has its native
    // platform window.
    dialogs.queueButton(button, [&] {
        secondGranted = CloseRequests::request(window.form, way);
        nativeAfterSecond = window.form.windowHandle()->handle();
    });
    if (button == Dialogs::Yes)
        dialogs.queueFile(saved);

    QTEST(window.form.closeQuery(), "canClose");
    QCOMPARE(dialogs.messages.size(), 1);
    // The second request is refused, and the window keeps its native window, whatever answer the
    // open question then gives.
    QVERIFY(!secondGranted);
    QVERIFY(nativeAfterSecond);
    QCOMPARE(dialogs.requests.size(), button == Dialogs::Yes ? 1 : 0);
    QCOMPARE(QFile::exists(saved), button == Dialogs::Yes);
    QVERIFY(window.form.isVisible());
    QCOMPARE(window.form.RichEdit1->toPlainText(), QStringLiteral("a"));
    QVERIFY(!Application::isTerminated());
}

void TestCloseGuard::realQuestion_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("saveDialogShown");
    QTest::newRow("Escape answers Cancel") << int(Qt::Key_Escape) << false;
    QTest::newRow("Return answers Yes") << int(Qt::Key_Return) << true;
}

// The box the user sees: its buttons, no icon, Yes the default; it belongs
// to the window, which takes no input while it asks.
void TestCloseGuard::realQuestion()
{
    QFETCH(int, key);
    QFETCH(bool, saveDialogShown);

    ChangedWindow window;
    bool asked = false;
    bool saveDialogSeen = false;
    // No ScriptedDialogs is alive here, so closeQuery opens a real modal box. The callback runs
    // once that box is shown, checks it and answers with a key.
    WhenShown::run<QMessageBox>([&](QMessageBox *box) {
        asked = true;
        QCOMPARE(box->text(), QStringLiteral("Save?"));
        QCOMPARE(box->windowTitle(), QStringLiteral("Questions"));
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
        QCOMPARE(box->parentWidget(), &window.form);
        QCOMPARE(QApplication::activeModalWidget(), box);
        if (saveDialogShown)
            WhenShown::run<QFileDialog>([&](QFileDialog *dialog) {
                saveDialogSeen = dialog->acceptMode() == QFileDialog::AcceptSave;
                dialog->reject();
            });
        QTest::keyClick(box, Qt::Key(key));
    });
    QVERIFY(!window.form.closeQuery());
    QVERIFY(asked);
    QCOMPARE(saveDialogSeen, saveDialogShown);
}

// A custom main instead of QTEST_MAIN, so the tests run inside the project's Application object,
// whose state isTerminated reports.
int main(int argc, char *argv[])
{
    Application application(argc, argv);
    TestCloseGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_closeguard.moc"
