/*
 * Tests TFileOpen and TFileSaveAs against scripted dialog answers. Each execute asks for one file,
 * in open or save mode, and only a confirmed answer reaches the OnAccept handler and emits
 * accepted. An exception from the handler leaves execute and suppresses the accepted signal, while
 * the dialog keeps the chosen file name. Each action has its own dialog as a child.
 */
#include "ScriptedDialogs.h"

#include "commands/FileActions.h"
#include "framework/Exception.h"
#include "framework/Form.h"
#include "framework/TOpenDialog.h"

#include <QSignalSpy>
#include <QTest>

class TestFileActions : public QObject
{
    Q_OBJECT

private slots:
    void acceptOnlyWhenConfirmed_data();
    void acceptOnlyWhenConfirmed();
    void errorPassesThrough();
    void eachActionOwnsItsDialog();
};

void TestFileActions::acceptOnlyWhenConfirmed_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("confirm");

    QTest::newRow("open, confirmed") << false << true;
    QTest::newRow("open, cancelled") << false << false;
    QTest::newRow("save as, confirmed") << true << true;
    QTest::newRow("save as, cancelled") << true << false;
}

// The action runs whichever way its dialog ends; only a confirmed dialog
// reaches the accept handler, with the action as sender.
void TestFileActions::acceptOnlyWhenConfirmed()
{
    QFETCH(bool, save);
    QFETCH(bool, confirm);

    ScriptedDialogs dialogs;
    Form form;
    form.show();
    FileDialogAction *action =
        save ? static_cast<FileDialogAction *>(new TFileSaveAs(&form)) : new TFileOpen(&form);
    QList<QObject *> senders;
    QString nameSeen;
    action->setOnAccept([&](QObject *sender) {
        senders.append(sender);
        // The handler reads the dialog's file name, which shows the name is already set when the
        // handler runs.
        nameSeen = action->dialog()->fileName();
    });
    QSignalSpy accepted(action, &FileDialogAction::accepted);

    // Queues one scripted answer, either a chosen file or a cancel, for the action's single dialog
    // request.
    if (confirm)
        dialogs.queueFile(QStringLiteral("/a/b.rtf"));
    else
        dialogs.queueCancelledFile();
    QVERIFY(action->execute());
    QVERIFY(action->isEnabled());

    // Exactly one request was made, in the mode matching the action.
    QCOMPARE(dialogs.requests.size(), 1);
    QCOMPARE(dialogs.requests[0].mode, save ? Dialogs::FileMode::Save : Dialogs::FileMode::Open);
    QCOMPARE(senders, confirm ? QList<QObject *>{action} : QList<QObject *>{});
    QCOMPARE(nameSeen, confirm ? QStringLiteral("/a/b.rtf") : QString());
    QCOMPARE(accepted.size(), confirm ? 1 : 0);
}

// An error of the accept handler leaves the action uncaught, and the action
// does not claim it accepted.
void TestFileActions::errorPassesThrough()
{
    ScriptedDialogs dialogs;
    dialogs.queueFile(QStringLiteral("/a/b.rtf"));
    Form form;
    form.show();
    auto *action = new TFileSaveAs(&form);
    action->setOnAccept([](QObject *) { throw Exception(QStringLiteral("Failed to Save Stream")); });
    QSignalSpy accepted(action, &FileDialogAction::accepted);

    QVERIFY_THROWS_EXCEPTION(Exception, action->execute());
    // accepted is not emitted when the handler throws.
    QCOMPARE(accepted.size(), 0);
    QCOMPARE(action->dialog()->fileName(), QStringLiteral("/a/b.rtf"));
}

void TestFileActions::eachActionOwnsItsDialog()
{
    TFileOpen open;
    TFileSaveAs save;
    QCOMPARE(open.dialog()->parent(), &open);
    QCOMPARE(save.dialog()->parent(), &save);
    QVERIFY(open.dialog() != save.dialog());
    // The open dialog has no default extension.
    QCOMPARE(open.dialog()->defaultExt(), QString());
}

QTEST_MAIN(TestFileActions)
#include "tst_fileactions.moc"
