/*
 * Tests how the action manager loads its layout file at start-up, through loaded(), and writes it
 * at exit, through exiting(). Each case drives a RecordingWindow inside a fresh temporary
 * directory, which init makes the current directory. ScriptedDialogs records every message box
 * that is shown. It answers each box from a queue that the case fills before it acts. Cases check
 * the session count, which bar entry each bar was built from, the boxes shown for damaged,
 * unreadable or unwritable files, and what is left on the disk afterwards.
 */
#include "FlushLog.h"
#include "LayoutFixtures.h"
#include "RecordingBar.h"
#include "RecordingWindow.h"
#include "SaveTargets.h"
#include "ScriptedDialogs.h"
#include "StreamBytes.h"
#include "TestFiles.h"

#include "framework/Application.h"
#include "framework/FileOpenError.h"
#include "layoutstore/ActionBarItem.h"
#include "layoutstore/ActionClientItem.h"
#include "layoutstore/LayoutReader.h"
#include "layoutstore/LayoutRecord.h"
#include "layoutstore/TActionManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <csignal>

namespace {

// The session number a layout file holds.
qint32 sessionIn(const QString &path)
{
    // A fresh window gives the reader components to resolve references against. The record is
    // named first because the stream tests show that a stream naming another component is
    // rejected.
    RecordingWindow window;
    LayoutRecord record;
    record.name = QStringLiteral("ActionManager1");
    LayoutReader::read(TestFiles::read(path), record, &window);
    return record.actionBars.sessionCount();
}

} // namespace

// Each case gets its own directory and dialog script; a file or a queued answer from one case
// never reaches the next.
class tst_LayoutFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithTheStoredLayoutWithoutAFile_data();
    void startsWithTheStoredLayoutWithoutAFile();
    void readsTheKeptFile();
    void sessionNumberStopsAtItsLargestValue();
    void offersToDeleteADamagedFile_data();
    void offersToDeleteADamagedFile();
    void fileThatCannotBeOpenedEndsStartUp();
    void writesInTheExitStep();
    void countsSessionsAcrossRuns();
    void writesWhereTheProgramStarted();
    void leavesAUsersOwnFileAlone_data();
    void leavesAUsersOwnFileAlone();
    void reportsAFileThatCannotBeCreated();
    void keepsThePreviousFileWhenWritingFails();
    void replacesTheFileOnlyOnceOnTheDisk();

private:
    // The default "1.txt" is the file the manager uses, as the first case's layoutPath()
    // comparison shows. The path returned is absolute inside the case's temporary directory.
    QString path(const char *name = "1.txt") const { return m_dir->filePath(QLatin1String(name)); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_startDir;
    // Each case queues the answers to the boxes it expects.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

// The directory is made current before any window exists, so the manager's "1.txt" resolves inside
// it.
void tst_LayoutFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_startDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

// The start directory is restored before m_dir is destroyed, because destroying the QTemporaryDir
// removes the directory and its contents.
void tst_LayoutFile::cleanup()
{
    m_dialogs.reset();
    QDir::setCurrent(m_startDir);
    m_dir.reset();
}

void tst_LayoutFile::startsWithTheStoredLayoutWithoutAFile_data()
{
    // A directory named like the layout file must count as no file: no box is shown and the stored
    // layout is used.
    QTest::addColumn<bool>("directory");
    QTest::newRow("no file") << false;
    QTest::newRow("a directory of that name") << true;
}

void tst_LayoutFile::startsWithTheStoredLayoutWithoutAFile()
{
    QFETCH(bool, directory);
    if (directory)
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("1.txt")));
    RecordingWindow window;
    window.manager->loaded();

    QVERIFY(m_dialogs->messages.isEmpty());
    const ActionBars &bars = window.manager->actionBars();
    // The first run counts as session 1. The stored layout has two entries: entry 0 builds the
    // tool bar and entry 1 builds the menu bar.
    QCOMPARE(bars.sessionCount(), 1);
    QCOMPARE(bars.count(), 2);
    QCOMPARE(window.recordingToolBar->builtFrom, QList<ActionBarItem *>{bars.at(0)});
    QCOMPARE(window.recordingMenuBar->builtFrom, QList<ActionBarItem *>{bars.at(1)});
    // Built once the layout was settled, before the session was counted;
    // the colours come after.
    QCOMPARE(window.recordingToolBar->sessionAtBuild, QList<int>{0});
    // Each bar has its colour scheme reset exactly once.
    QCOMPARE(window.recordingToolBar->schemeResets, 1);
    QCOMPARE(window.recordingMenuBar->schemeResets, 1);
    QCOMPARE(window.manager->layoutPath(), path());
}

void tst_LayoutFile::readsTheKeptFile()
{
    // The fixture is the file left after a first session in which Copy was chosen once. Loading it
    // counts session 2, but the menu bar was built while the count was still 1.
    QVERIFY(TestFiles::write(path(), LayoutFixtures::firstSession(true)));
    RecordingWindow window;
    window.manager->loaded();

    QVERIFY(m_dialogs->messages.isEmpty());
    const ActionBars &bars = window.manager->actionBars();
    QCOMPARE(bars.sessionCount(), 2);
    QCOMPARE(window.recordingMenuBar->sessionAtBuild, QList<int>{1});
    QCOMPARE(window.recordingMenuBar->builtFrom, QList<ActionBarItem *>{bars.at(1)});
    // Entry 1 is the menu bar, its item 1 is the Edit menu, and that menu's item 1 is Copy. Copy
    // keeps its usage count and is bound to the window's EditCopy1.
    ActionClientItem *copy = bars.at(1)->items().at(1)->items().at(1);
    QCOMPARE(copy->usageCount(), 1);
    QCOMPARE(copy->action(), window.component("EditCopy1"));
    QCOMPARE(window.recordingToolBar->schemeResets, 1);
}

void tst_LayoutFile::sessionNumberStopsAtItsLargestValue()
{
    // The stored count is already the largest qint32. The next session does not wrap to a negative
    // value; the count stays at 0x7fffffff.
    QVERIFY(TestFiles::write(
        path(), StreamBytes().header().name("ActionBars.SessionCount").int32(0x7fffffff).end().end().data));
    RecordingWindow window;
    window.manager->loaded();
    QVERIFY(m_dialogs->messages.isEmpty());
    QCOMPARE(window.manager->actionBars().sessionCount(), 0x7fffffff);
}

void tst_LayoutFile::offersToDeleteADamagedFile_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("session");

    // The session column is the expected count after loading. A text file or an empty file yields
    // nothing, so the count starts at 1. The cut stream had already set 5 before it failed, so the
    // next session is 6.
    const QByteArray textFile("Shopping list\r\nmilk\r\n");
    // Cut in the bar entries, after the session number was read.
    const QByteArray cut = StreamBytes()
                               .header()
                               .name("ActionBars.SessionCount")
                               .int8(5)
                               .name("ActionBars")
                               .collection()
                               .item()
                               .name("Items")
                               .data;
    QTest::newRow("text file, yes") << textFile << true << 1;
    QTest::newRow("text file, no") << textFile << false << 1;
    QTest::newRow("empty file") << QByteArray() << true << 1;
    QTest::newRow("cut short, the session kept") << cut << false << 6;
}

void tst_LayoutFile::offersToDeleteADamagedFile()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, yes);
    QVERIFY(TestFiles::write(path(), data));
    // The answer is queued before loaded(), because the box appears during loading.
    m_dialogs->queueButton(yes ? Dialogs::Yes : Dialogs::No);
    RecordingWindow window;
    window.manager->loaded();

    QCOMPARE(m_dialogs->messages.size(), 1);
    const Dialogs::Message &message = m_dialogs->messages.first();
    QCOMPARE(message.text, QStringLiteral("Error loading previously saved settings file: 1.txt\n"
                                          "Would you like to delete it?"));
    QCOMPARE(message.caption, QStringLiteral("Error"));
    QCOMPARE(message.buttons, Dialogs::Buttons::YesNo);
    QCOMPARE(message.icon, Dialogs::Icon::Error);
    QCOMPARE(message.defaultButton, Dialogs::Yes);
    // The file is deleted only when the answer is Yes; No leaves it on the disk.
    QCOMPARE(QFile::exists(path()), !yes);

    // The stored layout, built once, counted as the next session.
    const ActionBars &bars = window.manager->actionBars();
    QTEST(int(bars.sessionCount()), "session");
    QCOMPARE(bars.count(), 2);
    // Six items under Edit show that the full stored menu was used, not the partly read entries.
    QCOMPARE(bars.at(1)->items().at(1)->items().count(), 6);
    QCOMPARE(window.recordingMenuBar->builtFrom, QList<ActionBarItem *>{bars.at(1)});
    QCOMPARE(window.recordingToolBar->builtFrom, QList<ActionBarItem *>{bars.at(0)});
}

void tst_LayoutFile::fileThatCannotBeOpenedEndsStartUp()
{
    // A file even root may not read.
    QVERIFY(QFile::link(QStringLiteral("/proc/sys/vm/drop_caches"), path()));
    // The open failure escapes loaded() as a FileOpenError instead of a box. The message carries
    // the full path and the system's reason.
    RecordingWindow window;
    try {
        window.manager->loaded();
        QFAIL("no error");
    } catch (const FileOpenError &error) {
        QCOMPARE(error.message(), QStringLiteral("Cannot open file \"%1\". Permission denied").arg(path()));
    }
    QVERIFY(m_dialogs->messages.isEmpty());
}

// Loading alone writes nothing. Only exiting() creates the file, and its bytes equal the fixture
// for session 1 with no command used.
void tst_LayoutFile::writesInTheExitStep()
{
    RecordingWindow window;
    window.manager->loaded();
    QVERIFY(!QFile::exists(path()));

    window.manager->exiting();
    QCOMPARE(TestFiles::read(path()), LayoutFixtures::firstSession(false));
    QVERIFY(m_dialogs->messages.isEmpty());
}

void tst_LayoutFile::countsSessionsAcrossRuns()
{
    // Each run loads the file the previous run wrote, so run n leaves session n: 1, 2, then 3.
    for (int run = 1; run <= 3; ++run) {
        RecordingWindow window;
        window.manager->loaded();
        window.manager->exiting();
        QCOMPARE(sessionIn(path()), run);
    }
    QVERIFY(m_dialogs->messages.isEmpty());
}

// The current directory changes between loading and exiting, yet the file still goes to the
// directory that was current at load. The path is therefore fixed when loading.
void tst_LayoutFile::writesWhereTheProgramStarted()
{
    RecordingWindow window;
    window.manager->loaded();
    QTemporaryDir documents;
    QVERIFY(QDir::setCurrent(documents.path()));

    window.manager->exiting();
    QCOMPARE(sessionIn(path()), 1);
    QVERIFY(!QFile::exists(documents.filePath(QStringLiteral("1.txt"))));
}

// A file that is not a layout can sit at the path in two ways: it was kept after a failed load by
// answering No, or the user wrote it while the program ran.
void tst_LayoutFile::leavesAUsersOwnFileAlone_data()
{
    QTest::addColumn<bool>("keptAtStart");
    QTest::newRow("failed to load and kept") << true;
    QTest::newRow("saved during the session") << false;
}

void tst_LayoutFile::leavesAUsersOwnFileAlone()
{
    QFETCH(bool, keptAtStart);
    const QByteArray document("{\\rtf1 My notes}");
    if (keptAtStart)
        QVERIFY(TestFiles::write(path(), document));
    // No keeps the unreadable file at start-up.
    if (keptAtStart)
        m_dialogs->queueButton(Dialogs::No);
    RecordingWindow window;
    window.manager->loaded();
    if (!keptAtStart)
        QVERIFY(TestFiles::write(path(), document));
    // The load-time box is cleared so that only the exit box is counted, and Ok is queued to
    // answer it.
    m_dialogs->messages.clear();
    m_dialogs->queueButton(Dialogs::Ok);

    window.manager->exiting();
    // The foreign file keeps its bytes. The failure is reported once, captioned with the
    // application title, unlike the load error's "Error".
    QCOMPARE(TestFiles::read(path()), document);
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages.first().text, QStringLiteral("Unable to save settings"));
    QCOMPARE(m_dialogs->messages.first().caption, Application::title());
    QCOMPARE(m_dialogs->messages.first().buttons, Dialogs::Buttons::Ok);
}

void tst_LayoutFile::reportsAFileThatCannotBeCreated()
{
    RecordingWindow window;
    window.manager->loaded();
    // A directory is created where the file would go after loading, so only the save can fail.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("1.txt")));
    m_dialogs->queueButton(Dialogs::Ok);

    window.manager->exiting();
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages.first().text, QStringLiteral("Unable to save settings"));
    // Nothing was left behind beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"1.txt"});
}

// The earlier layout file must survive a write that runs out of room.
void tst_LayoutFile::keepsThePreviousFileWhenWritingFails()
{
    const QByteArray previous = LayoutFixtures::firstSession(true);
    QVERIFY(TestFiles::write(path(), previous));
    RecordingWindow window;
    window.manager->loaded();

    // Files may not grow past 100 bytes, as on a full disk.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 100;
    // SIGXFSZ is ignored, so that going past the size limit fails the write instead of ending the
    // process. The handler is set before the limit is lowered.
    const sighandler_t handler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    window.manager->exiting();
    // The limit and handler are restored straight after exiting(), before any check, so later
    // writes in this and other cases are not cut short.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);

    // The previous bytes are intact, no box is shown, and no partial or temporary file remains
    // beside the layout file.
    QCOMPARE(TestFiles::read(path()), previous);
    QVERIFY(m_dialogs->messages.isEmpty());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"1.txt"});
}

// The layout file is replaced as a document is saved: only once the new
// file and its name are on the disk; through a link, the file it names, with
// its owner and mode.
void tst_LayoutFile::replacesTheFileOnlyOnceOnTheDisk()
{
    const QString target = path("kept-layout");
    QVERIFY(SaveTargets::makeOwnedFile(target, path(), LayoutFixtures::firstSession(true)));
    const QString before = SaveTargets::ownership(target);
    RecordingWindow window;
    window.manager->loaded();

    // The log is set up before exiting() so that it sees every flush made while saving. checkSaved
    // returns an empty string when nothing is missing, and otherwise text naming what was missing.
    const FlushLog flushes(path());
    window.manager->exiting();

    QVERIFY(m_dialogs->messages.isEmpty());
    QVERIFY(QFileInfo(path()).isSymLink());
    // The target now holds session 2, so the new layout went through the link to the file it
    // names, and the link itself was kept.
    QCOMPARE(sessionIn(target), 2);
    const QString missing = flushes.checkSaved();
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    QCOMPARE(SaveTargets::ownership(target), before);
}

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_LayoutFile)
#include "tst_layoutfile.moc"
