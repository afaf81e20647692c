#include "ScriptedDialogs.h"

#include "framework/BackgroundTask.h"
#include "framework/QtDialogs.h"

#include <QTest>
#include <QThread>

#include <atomic>

// The shared stand-in itself: the rules every test relies on.
class TestScriptedDialogs : public QObject
{
    Q_OBJECT

private slots:
    void installedWhileItLives();
    void answersInTheOrderQueued();
    void recordsWhatWasAsked();
    void unqueuedDialogFailsTheTest();
    void cancelledWaits();
};

void TestScriptedDialogs::installedWhileItLives()
{
    Dialogs *real = &Dialogs::current();
    QVERIFY(dynamic_cast<QtDialogs *>(real));
    {
        ScriptedDialogs outer;
        QCOMPARE(&Dialogs::current(), &outer);
        {
            // The inner instance replaces the outer one and gives it back on destruction, which
            // shows that each instance restores the one it replaced, not the real dialogs.
            ScriptedDialogs inner;
            QCOMPARE(&Dialogs::current(), &inner);
        }
        QCOMPARE(&Dialogs::current(), &outer);
    }
    QCOMPARE(&Dialogs::current(), real);
}

void TestScriptedDialogs::answersInTheOrderQueued()
{
    ScriptedDialogs dialogs;
    QStringList log;
    // Two buttons and two file answers are queued, so the counts start at 2 each and must fall to
    // 0 once all four have been taken.
    dialogs.queueButton(Dialogs::Yes, [&] { log << "while the first is open"; });
    dialogs.queueButton(Dialogs::No);
    dialogs.queueFile(QStringLiteral("/a/b.rtf"));
    dialogs.queueCancelledFile();
    QCOMPARE(dialogs.queuedButtons(), 2);
    QCOMPARE(dialogs.queuedFiles(), 2);

    // Empty requests are enough here, since the answer depends only on the queue's order, not on
    // what is asked.
    QCOMPARE(Dialogs::current().showMessage({}), Dialogs::Yes);
    QCOMPARE(log, QStringList{"while the first is open"});
    QCOMPARE(Dialogs::current().showMessage({}), Dialogs::No);
    // The second answer has no whileOpen, so the log keeps its single entry.
    QCOMPARE(log.size(), 1);
    QCOMPARE(Dialogs::current().chooseFile({}), std::optional<QString>(QStringLiteral("/a/b.rtf")));
    QCOMPARE(Dialogs::current().chooseFile({}), std::optional<QString>());
    QCOMPARE(dialogs.queuedButtons(), 0);
    QCOMPARE(dialogs.queuedFiles(), 0);
}

void TestScriptedDialogs::recordsWhatWasAsked()
{
    ScriptedDialogs dialogs;
    dialogs.queueButton(Dialogs::Ok);
    dialogs.queueCancelledFile();
    // Each field is set to a value other than its default, so each comparison below shows that the
    // field was recorded and not merely left at its default.
    Dialogs::Message message;
    message.text = QStringLiteral("Save?");
    message.caption = QStringLiteral("Questions");
    message.buttons = Dialogs::Buttons::YesNoCancel;
    message.defaultButton = Dialogs::Yes;
    message.ownerless = true;
    Dialogs::current().showMessage(message);
    // A Save request proposing "notes"; it is answered by the queued cancel.
    Dialogs::current().chooseFile({Dialogs::FileMode::Save, QStringLiteral("notes")});

    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages[0].text, message.text);
    QCOMPARE(dialogs.messages[0].caption, message.caption);
    QCOMPARE(dialogs.messages[0].buttons, message.buttons);
    QCOMPARE(dialogs.messages[0].defaultButton, message.defaultButton);
    QVERIFY(dialogs.messages[0].ownerless);
    QCOMPARE(dialogs.requests.size(), 1);
    QCOMPARE(dialogs.requests[0].mode, Dialogs::FileMode::Save);
    QCOMPARE(dialogs.requests[0].fileName, QStringLiteral("notes"));
}

// The one rule: a dialog the test queued no answer for fails the test, is
// recorded, and is cancelled.
void TestScriptedDialogs::unqueuedDialogFailsTheTest()
{
    ScriptedDialogs dialogs;
    // Marks the failure that showMessage reports through qFail as expected; Continue lets the test
    // go on to check the Cancel answer and the recording.
    QEXPECT_FAIL("", "no answer queued for the box", Continue);
    QCOMPARE(Dialogs::current().showMessage({QStringLiteral("Unasked"), QStringLiteral("Box")}),
             Dialogs::Cancel);
    // The unanswered box is still recorded.
    QCOMPARE(dialogs.messages.size(), 1);
    QEXPECT_FAIL("", "no answer queued for the file dialog", Continue);
    QCOMPARE(Dialogs::current().chooseFile({}), std::optional<QString>());
    QCOMPARE(dialogs.requests.size(), 1);
}

void TestScriptedDialogs::cancelledWaits()
{
    ScriptedDialogs dialogs;
    dialogs.cancelWaits = true;
    // Set by the task's body once it has seen the cancellation.
    std::atomic<bool> sawCancel = false;
    // The body loops until its progress reports a cancel, so it ends only because cancelWaits
    // cancelled it.
    BackgroundTask task([&](richtext::ReadProgress &progress) {
        while (!progress.isCancelled())
            QThread::msleep(1);
        sawCancel = true;
    });
    task.start();
    Dialogs::current().waitFor(task, QStringLiteral("Loading"));
    // The test expects the base wait to return only once the cancelled task has finished.
    QVERIFY(task.isFinished());
    QVERIFY(sawCancel);
    // The progress text is recorded even when the wait is cancelled at once.
    QCOMPARE(dialogs.waits, QStringList{"Loading"});
}

QTEST_MAIN(TestScriptedDialogs)
#include "tst_scripteddialogs.moc"
