#include "framework/Dialogs.h"
#include "framework/TOpenDialog.h"
#include "framework/TSaveDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// Answers file dialogs from a script and records what they were asked.
class ScriptedDialogs : public Dialogs
{
public:
    std::optional<QString> answer;
    QList<FileRequest> requests;

    Button showMessage(const Message &) override { return Cancel; }
    std::optional<QString> chooseFile(const FileRequest &request) override
    {
        requests.append(request);
        return answer;
    }
};

// Runs `fill` on the file dialog once it is up and modal.
void whenDialogShows(std::function<void(QFileDialog *)> fill)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, fill] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->deleteLater();
        poll->stop();
        fill(dialog);
    });
    poll->start(20);
}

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
    QTest::newRow("relative name made absolute") << false << "notes.rtf" << cwd + "/notes.rtf";
    QTest::newRow("path cleaned") << false << "/a/b/../c/./d.rtf" << "/a/c/d.rtf";
    QTest::newRow("open adds no extension") << false << "/a/notes" << "/a/notes";
    QTest::newRow("save: bare name gets txt") << true << "/a/notes" << "/a/notes.txt";
    QTest::newRow("save: relative bare name") << true << "notes" << cwd + "/notes.txt";
    QTest::newRow("save: extension kept") << true << "/a/notes.rtf" << "/a/notes.rtf";
    QTest::newRow("save: dotted folder, bare name") << true << "/a.b/notes" << "/a.b/notes.txt";
    QTest::newRow("save: last of several extensions") << true << "/a/x.tar.gz" << "/a/x.tar.gz";
}

void TestFileDialogs::confirmedName()
{
    QFETCH(bool, save);
    QFETCH(QString, answer);
    QFETCH(QString, expected);

    ScriptedDialogs dialogs;
    Dialogs::setCurrent(&dialogs);
    TOpenDialog open;
    TSaveDialog saveDialog;
    saveDialog.setDefaultExt(QStringLiteral("txt"));
    TOpenDialog &dialog = save ? saveDialog : open;

    dialogs.answer = answer;
    QVERIFY(dialog.execute());
    QCOMPARE(dialog.fileName(), expected);
    QCOMPARE(dialogs.requests.size(), 1);
    QCOMPARE(dialogs.requests[0].mode, save ? Dialogs::FileMode::Save : Dialogs::FileMode::Open);
    Dialogs::setCurrent(nullptr);
}

void TestFileDialogs::cancelKeepsName()
{
    ScriptedDialogs dialogs;
    Dialogs::setCurrent(&dialogs);
    TOpenDialog dialog;

    dialogs.answer = QStringLiteral("/a/first.rtf");
    QVERIFY(dialog.execute());
    dialogs.answer.reset();
    QVERIFY(!dialog.execute());
    QCOMPARE(dialog.fileName(), QStringLiteral("/a/first.rtf"));
    // The confirmed name is proposed the next time, also after a cancel.
    QCOMPARE(dialogs.requests[1].fileName, QStringLiteral("/a/first.rtf"));
    dialog.execute();
    QCOMPARE(dialogs.requests[2].fileName, QStringLiteral("/a/first.rtf"));
    Dialogs::setCurrent(nullptr);
}

void TestFileDialogs::namesKeptPerDialog()
{
    ScriptedDialogs dialogs;
    Dialogs::setCurrent(&dialogs);
    TOpenDialog open;
    TSaveDialog save;

    dialogs.answer = QStringLiteral("/a/opened.rtf");
    QVERIFY(open.execute());
    dialogs.answer.reset();
    save.execute();
    QCOMPARE(dialogs.requests.last().fileName, QString());
    QCOMPARE(save.fileName(), QString());
    Dialogs::setCurrent(nullptr);
}

void TestFileDialogs::realDialog_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("open: a file that does not exist is taken") << false << "missing.rtf" << "missing.rtf";
    QTest::newRow("open: an existing file") << false << "old.rtf" << "old.rtf";
    QTest::newRow("save: bare name") << true << "notes" << "notes.txt";
    QTest::newRow("save: existing file, no question") << true << "old.rtf" << "old.rtf";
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
    QFile old(dir.filePath(QStringLiteral("old.rtf")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();

    TOpenDialog open;
    TSaveDialog saveDialog;
    saveDialog.setDefaultExt(QStringLiteral("txt"));
    TOpenDialog &dialog = save ? saveDialog : open;
    dialog.setFileName(dir.filePath(QStringLiteral("proposed.rtf")));

    bool checked = false;
    whenDialogShows([&](QFileDialog *shown) {
        QCOMPARE(shown->windowTitle(), save ? QStringLiteral("Save As") : QStringLiteral("Open"));
        QCOMPARE(shown->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        QCOMPARE(shown->fileMode(), QFileDialog::AnyFile);
        QCOMPARE(QDir(shown->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        auto *name = shown->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("proposed.rtf"));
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
    QVERIFY(!QApplication::activeModalWidget());
}

void TestFileDialogs::realDialogCancel()
{
    TSaveDialog dialog;
    dialog.setFileName(QStringLiteral("/nowhere/kept.rtf"));
    whenDialogShows([](QFileDialog *shown) { QTest::keyClick(shown, Qt::Key_Escape); });
    QVERIFY(!dialog.execute());
    QCOMPARE(dialog.fileName(), QStringLiteral("/nowhere/kept.rtf"));
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
