/*
 * Tests TOpenDialog and TSaveDialog in two ways. ScriptedDialogs answers requests from a queue and
 * records each one, and the real QFileDialog is driven from a WhenShown callback. The scripted
 * cases check how a confirmed answer becomes fileName and what each request proposes. They also
 * check that a cancel keeps the previous name and that names are not shared between dialogs. The
 * real-dialog cases check the shown title, modes, folder and proposed name, then type a name and
 * press Return, or press Escape.
 */
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "WhenShown.h"

#include "framework/TOpenDialog.h"
#include "framework/TSaveDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void confirmedName_data();
    void confirmedName();
    void cancelKeepsName();
    void namesKeptPerDialog();
    void realDialog_data();
    void realDialog();
    void realDialogCancel();
};

void TestFileDialogs::confirmedName_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");

    const QString cwd = QDir::currentPath();
    // Relative answers resolve against the current directory captured just above.
    QTest::newRow("relative name made absolute") << false << "notes.rtf" << cwd + "/notes.rtf";
    QTest::newRow("path cleaned") << false << "/a/b/../c/./d.rtf"
                                  << "/a/c/d.rtf";
    QTest::newRow("open adds no extension") << false << "/a/notes"
                                            << "/a/notes";
    QTest::newRow("save: bare name gets txt") << true << "/a/notes"
                                              << "/a/notes.txt";
    QTest::newRow("save: relative bare name") << true << "notes" << cwd + "/notes.txt";
    QTest::newRow("save: extension kept") << true << "/a/notes.rtf"
                                          << "/a/notes.rtf";
    // Only the last path component counts, so a dot in the folder name still leaves "notes" bare
    // and it gets ".txt".
    QTest::newRow("save: dotted folder, bare name") << true << "/a.b/notes"
                                                    << "/a.b/notes.txt";
    // "x.tar.gz" already has an extension, so it is kept unchanged.
    QTest::newRow("save: last of several extensions") << true << "/a/x.tar.gz"
                                                      << "/a/x.tar.gz";
}

void TestFileDialogs::confirmedName()
{
    QFETCH(bool, save);
    QFETCH(QString, answer);
    QFETCH(QString, expected);

    ScriptedDialogs dialogs;
    TOpenDialog open;
    TSaveDialog saveDialog;
    saveDialog.setDefaultExt(QStringLiteral("txt"));
    // A TSaveDialog binds to a TOpenDialog reference, so one execute and fileName path serves
    // both; the object chosen decides the requested mode.
    TOpenDialog &dialog = save ? saveDialog : open;

    dialogs.queueFile(answer);
    QVERIFY(dialog.execute());
    QCOMPARE(dialog.fileName(), expected);
    // Exactly one request is recorded, and its mode matches the dialog kind.
    QCOMPARE(dialogs.requests.size(), 1);
    QCOMPARE(dialogs.requests[0].mode, save ? Dialogs::FileMode::Save : Dialogs::FileMode::Open);
}

void TestFileDialogs::cancelKeepsName()
{
    ScriptedDialogs dialogs;
    TOpenDialog dialog;

    dialogs.queueFile(QStringLiteral("/a/first.rtf"));
    // Three answers are queued, one file and two cancels, and three executes consume them in
    // order.
    dialogs.queueCancelledFile();
    dialogs.queueCancelledFile();
    QVERIFY(dialog.execute());
    QVERIFY(!dialog.execute());
    QCOMPARE(dialog.fileName(), QStringLiteral("/a/first.rtf"));
    // The confirmed name is proposed the next time, also after a cancel.
    QCOMPARE(dialogs.requests[1].fileName, QStringLiteral("/a/first.rtf"));
    // The result of this third execute is not checked; only what it proposes matters.
    dialog.execute();
    QCOMPARE(dialogs.requests[2].fileName, QStringLiteral("/a/first.rtf"));
}

void TestFileDialogs::namesKeptPerDialog()
{
    ScriptedDialogs dialogs;
    TOpenDialog open;
    TSaveDialog save;

    dialogs.queueFile(QStringLiteral("/a/opened.rtf"));
    dialogs.queueCancelledFile();
    QVERIFY(open.execute());
    save.execute();
    // The save dialog proposes an empty name even though the open dialog confirmed one.
    QCOMPARE(dialogs.requests.last().fileName, QString());
    QCOMPARE(save.fileName(), QString());
}

void TestFileDialogs::realDialog_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // Expected holds only the file name; the folder is checked separately.
    QTest::newRow("open: a file that does not exist is taken") << false << "missing.rtf"
                                                               << "missing.rtf";
    QTest::newRow("open: an existing file") << false << "old.rtf"
                                            << "old.rtf";
    QTest::newRow("save: bare name") << true << "notes"
                                     << "notes.txt";
    // Return alone must finish a save over the existing old.rtf, so no overwrite question may
    // appear.
    QTest::newRow("save: existing file, no question") << true << "old.rtf"
                                                      << "old.rtf";
}

// The dialog the user sees: proposed folder and name, kind and title, and a
// typed name confirmed with Return.
void TestFileDialogs::realDialog()
{
    QFETCH(bool, save);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An empty old.rtf gives the "existing" rows a file to pick.
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("old.rtf")), QByteArray()));

    TOpenDialog open;
    TSaveDialog saveDialog;
    saveDialog.setDefaultExt(QStringLiteral("txt"));
    TOpenDialog &dialog = save ? saveDialog : open;
    // The proposed path supplies both the folder and the name the dialog shows.
    dialog.setFileName(dir.filePath(QStringLiteral("proposed.rtf")));

    bool checked = false;
    // A failing check inside the callback returns from it before checked is set, and the
    // QVERIFY(checked) below then catches that.
    WhenShown::run<QFileDialog>([&](QFileDialog *shown) {
        QCOMPARE(shown->windowTitle(), save ? QStringLiteral("Save As") : QStringLiteral("Open"));
        QCOMPARE(shown->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        QCOMPARE(shown->fileMode(), QFileDialog::AnyFile);
        // Both sides are canonicalised so that linked temporary paths compare equal.
        QCOMPARE(QDir(shown->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        auto *name = shown->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("proposed.rtf"));
        // Selecting all makes the typed text replace the proposed name.
        name->selectAll();
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
        checked = true;
    });
    QVERIFY(dialog.execute());
    QVERIFY(checked);
    QCOMPARE(QDir(QFileInfo(dialog.fileName()).absolutePath()).canonicalPath(),
             QDir(dir.path()).canonicalPath());
    QCOMPARE(QFileInfo(dialog.fileName()).fileName(), expected);
    // No modal dialog may be left open once execute returns.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestFileDialogs::realDialogCancel()
{
    TSaveDialog dialog;
    dialog.setFileName(QStringLiteral("/nowhere/kept.rtf"));
    WhenShown::run<QFileDialog>([](QFileDialog *shown) { QTest::keyClick(shown, Qt::Key_Escape); });
    // Escape rejects the dialog: execute returns false and the proposed name stays, even though
    // its folder does not exist.
    QVERIFY(!dialog.execute());
    QCOMPARE(dialog.fileName(), QStringLiteral("/nowhere/kept.rtf"));
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
