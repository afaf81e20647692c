#include "ScriptedDialogs.h"
#include "TestFiles.h"

#include "framework/SilentAbort.h"

#include "commands/FileActions.h"
#include "editor/TRichEdit.h"
#include "framework/Application.h"
#include "framework/Exception.h"
#include "framework/TOpenDialog.h"
#include "mainwindow/TForm1.h"

#include <QClipboard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The main window, shown, with the focus in the editing area.
struct Window
{
    TForm1 form;

    Window()
    {
        form.show();
        form.activateWindow();
        form.RichEdit1->setFocus();
    }
};

} // namespace

class TestFileHandlers : public QObject
{
    Q_OBJECT

private slots:
    void openReplacesContent();
    void openErrorReachesTheReport();
    void cancelledOpenKeepsEverything_data();
    void cancelledOpenKeepsEverything();
    void saveAsBareNameWritesRtf();
    void dialogsKeepTheirOwnNames();
    void loadLiftsTheTextLimit();
    void failingSaveAfterYesKeepsTheWindow();
};

// The load replaces the whole content through the document, which the
// editing area reports as a change: closing after an Open asks "Save?".
void TestFileHandlers::openReplacesContent()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.txt"));
    QVERIFY(TestFiles::write(path, "{\\rtf1\\ansi{\\b Bold} plain}"));
    ScriptedDialogs dialogs;
    dialogs.queueFile(path);
    Window window;
    QVERIFY(!window.form.contentChanged());

    QVERIFY(window.form.FileOpen1->execute());
    QCOMPARE(window.form.RichEdit1->toPlainText(), QStringLiteral("Bold plain"));
    QVERIFY(window.form.contentChanged());
    QVERIFY(dialogs.messages.isEmpty());
}

// Ctrl+O, a file that does not exist: the report shows the open error with
// the full path and the system's reason; nothing else changes.
void TestFileHandlers::openErrorReachesTheReport()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("missing.rtf"));
    ScriptedDialogs dialogs;
    dialogs.queueFile(path);
    dialogs.queueButton(Dialogs::Ok);
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    window.form.RichEdit1->setPlainText(QStringLiteral("keep me"));
    window.form.RichEdit1->setFocus();

    QTest::keyClick(window.form.RichEdit1, Qt::Key_O, Qt::ControlModifier);

    QCOMPARE(dialogs.requests.size(), 1);
    QCOMPARE(dialogs.messages.size(), 1);
    const Dialogs::Message &report = dialogs.messages[0];
    QCOMPARE(report.text, QStringLiteral("Cannot open file \"%1\". No such file or directory.").arg(path));
    QCOMPARE(report.caption, Application::title());
    QCOMPARE(report.icon, Dialogs::Icon::Error);
    QCOMPARE(window.form.RichEdit1->toPlainText(), QStringLiteral("keep me"));
    QCOMPARE(window.form.RichEdit1->textLimit(), TRichEdit::DefaultTextLimit);
    QCOMPARE(window.form.FileOpen1->dialog()->fileName(), path);
}

void TestFileHandlers::cancelledOpenKeepsEverything_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("unchanged") << false;
    QTest::newRow("changed") << true;
}

// Cancel in the progress box: the old content, the changed flag and the
// dialog's name stay as they were, and no error is reported.
void TestFileHandlers::cancelledOpenKeepsEverything()
{
    QFETCH(bool, typed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    QVERIFY(TestFiles::write(path, QByteArray("some text\n").repeated(1000)));
    const QString earlier = dir.filePath(QStringLiteral("earlier.rtf"));
    ScriptedDialogs dialogs;
    dialogs.queueFile(path);
    dialogs.cancelWaits = true;
    Window window;
    window.form.FileOpen1->dialog()->setFileName(earlier);
    if (typed)
        QTest::keyClicks(window.form.RichEdit1, QStringLiteral("typed"));

    QVERIFY_THROWS_EXCEPTION(SilentAbort, window.form.FileOpen1->execute());

    QCOMPARE(dialogs.waits.size(), 1);
    QCOMPARE(window.form.RichEdit1->toPlainText(), typed ? QStringLiteral("typed") : QString());
    QCOMPARE(window.form.contentChanged(), typed);
    QCOMPARE(window.form.FileOpen1->dialog()->fileName(), earlier);
    QCOMPARE(window.form.RichEdit1->textLimit(), TRichEdit::DefaultTextLimit);
    // Unwinding to the application reports nothing.
    Application::showException(SilentAbort());
    QVERIFY(dialogs.messages.isEmpty());
}

void TestFileHandlers::saveAsBareNameWritesRtf()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ScriptedDialogs dialogs;
    dialogs.queueFile(dir.filePath(QStringLiteral("notes")));
    Window window;
    QTest::keyClicks(window.form.RichEdit1, QStringLiteral("typed"));

    QVERIFY(window.form.FileSaveAs1->execute());

    const QString saved = dir.filePath(QStringLiteral("notes.txt"));
    QCOMPARE(window.form.FileSaveAs1->dialog()->fileName(), saved);
    const QByteArray rtf = TestFiles::read(saved);
    QVERIFY(rtf.startsWith("{\\rtf"));
    QVERIFY(rtf.contains("typed"));
    // Saving is not a reason to stop asking.
    QVERIFY(window.form.contentChanged());
}

// Each dialog proposes only what was confirmed in it, a failed load's name
// included.
void TestFileHandlers::dialogsKeepTheirOwnNames()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing.rtf"));
    ScriptedDialogs dialogs;
    dialogs.queueFile(missing);
    dialogs.queueCancelledFile();
    dialogs.queueCancelledFile();
    Window window;

    QVERIFY_THROWS_EXCEPTION(Exception, window.form.FileOpen1->execute());
    window.form.FileSaveAs1->execute();
    window.form.FileOpen1->execute();

    QCOMPARE(dialogs.requests.size(), 3);
    QCOMPARE(dialogs.requests[1].mode, Dialogs::FileMode::Save);
    QCOMPARE(dialogs.requests[1].fileName, QString());
    QCOMPARE(dialogs.requests[2].mode, Dialogs::FileMode::Open);
    QCOMPARE(dialogs.requests[2].fileName, missing);
}

// Pasting stops at the default limit until a file has been loaded.
void TestFileHandlers::loadLiftsTheTextLimit()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("short.txt"));
    QVERIFY(TestFiles::write(path, "x"));
    // Lines of text, as a user would paste them.
    QString longText = QStringLiteral("0123456789 abcdefghijklmnopqrstuvwxyz\n")
                           .repeated(TRichEdit::DefaultTextLimit / 38 + 10);
    longText.chop(1);
    QGuiApplication::clipboard()->setText(longText);

    Window before;
    before.form.RichEdit1->paste();
    QCOMPARE(before.form.RichEdit1->textLength(), TRichEdit::DefaultTextLimit);

    ScriptedDialogs dialogs;
    dialogs.queueFile(path);
    Window after;
    QVERIFY(after.form.FileOpen1->execute());
    after.form.RichEdit1->moveCursor(QTextCursor::End);
    after.form.RichEdit1->paste();
    QCOMPARE(after.form.RichEdit1->textLength(), longText.size() + 1);
}

// Yes, then a name that cannot be created: the report, and the window stays
// with its content, still asking.
void TestFileHandlers::failingSaveAfterYesKeepsTheWindow()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("missing/doc.rtf"));
    ScriptedDialogs dialogs;
    dialogs.queueButton(Dialogs::Yes);
    dialogs.queueFile(path);
    dialogs.queueButton(Dialogs::Ok);
    dialogs.queueButton(Dialogs::Cancel);
    Window window;
    QTest::keyClicks(window.form.RichEdit1, QStringLiteral("typed"));

    window.form.close();

    QCOMPARE(dialogs.messages.size(), 2);
    QCOMPARE(dialogs.messages[1].text,
             QStringLiteral("Cannot create file \"%1\". No such file or directory.").arg(path));
    QVERIFY(window.form.isVisible());
    QVERIFY(!Application::isTerminated());
    QCOMPARE(window.form.RichEdit1->toPlainText(), QStringLiteral("typed"));
    QVERIFY(window.form.contentChanged());
    QVERIFY(!window.form.closeQuery());
    QCOMPARE(dialogs.messages.size(), 3);
    QCOMPARE(dialogs.messages[2].text, QStringLiteral("Save?"));
}

int main(int argc, char *argv[])
{
    Application application(argc, argv);
    TestFileHandlers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filehandlers.moc"
