#include "editor/RichEditLines.h"
#include "editor/TRichEdit.h"
#include "framework/Exception.h"

#include "InChild.h"
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Every fsync the program makes, in order: the folder it flushed, or the
// content of the file it flushed; and what the watched file held then.
struct Flush
{
    QString folder;
    QByteArray content;
    QByteArray watched;
};
static std::vector<Flush> flushes;
static QString watchedFile;

extern "C" int fsync(int fd)
{
    char link[PATH_MAX] = {};
    const QString procPath = QStringLiteral("/proc/self/fd/%1").arg(fd);
    const ssize_t n = ::readlink(QFile::encodeName(procPath).constData(), link, sizeof link - 1);
    struct stat info
    {};
    ::fstat(fd, &info);
    Flush flush;
    if (S_ISDIR(info.st_mode) && n > 0)
        flush.folder = QFile::decodeName(QByteArray(link, int(n)));
    if (S_ISREG(info.st_mode)) {
        flush.content.resize(qsizetype(info.st_size));
        if (::pread(fd, flush.content.data(), size_t(info.st_size), 0) != info.st_size)
            flush.content.clear();
    }
    QFile file(watchedFile);
    if (!watchedFile.isEmpty() && file.open(QIODevice::ReadOnly))
        flush.watched = file.readAll();
    flushes.push_back(flush);
    return int(::syscall(SYS_fsync, fd));
}

namespace {

// Root reads and writes any file: a permission case proves something only
// without root's rights. False when they cannot be dropped.
bool dropRoot()
{
    if (::geteuid() != 0)
        return true;
    const passwd *nobody = ::getpwnam("nobody");
    return nobody && ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0
           && ::setuid(nobody->pw_uid) == 0;
}

// The message of the error `work` raised, or an empty string.
QString errorOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const Exception &error) {
        return error.message();
    }
    return QString();
}

QString unprivileged(const std::function<QString()> &work)
{
    return inChild([&] { return dropRoot() ? work() : QStringLiteral("<still root>"); });
}

// Every entry below `root` with its permissions and content, to show that a
// failed save changed nothing.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QByteArray state = QByteArray::number(int(info.permissions()));
        if (info.isFile())
            state += ':' + TestFiles::read(info.filePath());
        entries.insert(info.filePath(), state);
    }
    return entries;
}

void setMode(const QString &path, QFile::Permissions permissions)
{
    QVERIFY(QFile::setPermissions(path, permissions));
}

const QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                    | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                    | QFile::WriteOther | QFile::ExeOther;
const QFile::Permissions readAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

void typeBoldThenPlain(TRichEdit &edit)
{
    QTextCursor cursor(edit.document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Bold"), bold);
    cursor.insertText(QStringLiteral(" plain"), QTextCharFormat());
}

bool boldAt(const TRichEdit &edit, int position)
{
    if (position >= edit.textLength())
        return false;
    QTextCursor cursor(edit.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat().fontWeight() == QFont::Bold;
}

} // namespace

class TestRichEditLines : public QObject
{
    Q_OBJECT

private slots:
    void load_data();
    void load();
    void loadShowsTheTopFirst();
    void loadKeepsTheEditorsSettings();
    void saveReadsBack();
    void saveKeepsLinkOwnerAndPermissions();
    void saveIsFlushed();
    void saveFailure_data();
    void saveFailure();
    void failedWriteKeepsOldFile();
};

enum class Entry { File, Missing, Directory, Unreadable };
Q_DECLARE_METATYPE(Entry)

void TestRichEditLines::load_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("error");

    const QByteArray rtf = "{\\rtf1\\ansi{\\b Bold} plain}";
    QTest::newRow("RTF named .txt") << "doc.txt" << Entry::File << rtf << "Bold plain" << true << "";
    QTest::newRow("plain text named .rtf")
        << "doc.rtf" << Entry::File << QByteArray("{just text}") << "{just text}" << false << "";
    QTest::newRow("CR LF line ends") << "a.txt" << Entry::File << QByteArray("a\r\nb\r\nc") << "a\nb\nc"
                                     << false << "";
    QTest::newRow("LF line ends") << "a.txt" << Entry::File << QByteArray("a\nb\nc") << "a\nb\nc" << false
                                  << "";
    QTest::newRow("CR line ends") << "a.txt" << Entry::File << QByteArray("a\rb\rc") << "a\nb\nc" << false
                                  << "";
    QTest::newRow("mixed line ends") << "a.txt" << Entry::File << QByteArray("a\r\nb\nc\rd") << "a\nb\nc\nd"
                                     << false << "";
    QTest::newRow("empty file") << "empty.rtf" << Entry::File << QByteArray() << "" << false << "";
    QTest::newRow("neither RTF nor text")
        << "image.png" << Entry::File << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << "\u2030PNG\n\x1a\n"
        << false << "";
    QTest::newRow("missing file") << "missing.rtf" << Entry::Missing << QByteArray() << "keep me" << false
                                  << "Cannot open file \"%1\". No such file or directory";
    QTest::newRow("directory") << "folder.rtf" << Entry::Directory << QByteArray() << "keep me" << false
                               << "Cannot open file \"%1\". Is a directory";
    QTest::newRow("unreadable file") << "secret.rtf" << Entry::Unreadable << QByteArray("secret") << "keep me"
                                     << false << "Cannot open file \"%1\". Permission denied";
}

// Each load replaces what was there; a failure leaves it, and the limit.
void TestRichEditLines::load()
{
    QFETCH(QString, name);
    QFETCH(Entry, entry);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    setMode(dir.path(), readAndEnter | QFile::WriteOwner);
    const QString path = dir.filePath(name);
    if (entry == Entry::Directory)
        QVERIFY(QDir(dir.path()).mkdir(name));
    if (entry == Entry::File || entry == Entry::Unreadable)
        QVERIFY(TestFiles::write(path, bytes));
    if (entry == Entry::Unreadable)
        setMode(path, {});

    TRichEdit edit;
    edit.setPlainText(QStringLiteral("keep me"));
    const qsizetype defaultLimit = edit.textLimit();
    const auto load = [&] {
        const QString message = errorOf([&] { edit.lines()->loadFromFile(path); });
        return message + u'|' + edit.toPlainText();
    };
    const QString outcome = entry == Entry::Unreadable ? unprivileged(load) : load();

    QCOMPARE(outcome, (error.isEmpty() ? error : error.arg(path)) + u'|' + text);
    if (entry == Entry::Unreadable)
        return;
    QCOMPARE(boldAt(edit, 0), bold);
    QCOMPARE(edit.textLimit(), error.isEmpty() ? RichEditLines::LoadedTextLimit : defaultLimit);
}

// A tall file: the caret is at the start, and the document is laid out from
// the top in the background instead of all at once before it is shown.
void TestRichEditLines::loadShowsTheTopFirst()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tall.txt"));
    QVERIFY(TestFiles::write(path, QByteArray("x\n").repeated(60000)));

    TRichEdit edit;
    edit.resize(400, 300);
    edit.lines()->loadFromFile(path);

    QCOMPARE(edit.textCursor().position(), 0);
    QCOMPARE(edit.document()->blockCount(), 60001);
    QCOMPARE(edit.document()->lastBlock().layout()->lineCount(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(edit.document()->lastBlock().layout()->lineCount() > 0, 120000);
    // Typing goes to the top and can be undone.
    QTest::keyClick(&edit, Qt::Key_A);
    QCOMPARE(edit.document()->firstBlock().text(), QStringLiteral("ax"));
    QVERIFY(edit.canUndo());
}

// The loaded document takes over what the editing area set on its document.
void TestRichEditLines::loadKeepsTheEditorsSettings()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(TestFiles::write(path, "a\tb"));

    TRichEdit edit;
    QFont font(QStringLiteral("Monospace"), 17);
    edit.document()->setDefaultFont(font);
    edit.setTabStopDistance(77);
    edit.document()->setDocumentMargin(9);
    int changes = 0;
    QObject::connect(&edit, &TRichEdit::contentChanged, [&] { ++changes; });

    edit.lines()->loadFromFile(path);

    QCOMPARE(changes, 1);
    QCOMPARE(edit.document()->defaultFont(), font);
    QCOMPARE(edit.tabStopDistance(), 77.0);
    QCOMPARE(edit.document()->documentMargin(), 9.0);
    QCOMPARE(QTextCursor(edit.document()).charFormat().font().pointSize(), 17);
    // Edits of the new document are reported.
    edit.insertPlainText(QStringLiteral("z"));
    QCOMPARE(changes, 2);
}

void TestRichEditLines::saveReadsBack()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QVERIFY(TestFiles::write(path, "an older and longer document that must go entirely"));

    TRichEdit edit;
    typeBoldThenPlain(edit);
    const qsizetype limit = edit.textLimit();
    edit.lines()->saveToFile(path);
    QCOMPARE(edit.textLimit(), limit);

    QVERIFY(TestFiles::read(path).startsWith("{\\rtf"));
    TRichEdit reread;
    reread.lines()->loadFromFile(path);
    QCOMPARE(reread.toPlainText(), QStringLiteral("Bold plain"));
    QVERIFY(boldAt(reread, 0));
    QVERIFY(!boldAt(reread, 5));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"notes.txt"});
}

// Saving through a link replaces the file it names, which keeps its mode,
// and its owner and group when root saves over another user's file.
void TestRichEditLines::saveKeepsLinkOwnerAndPermissions()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("target.rtf"));
    const QString link = dir.filePath(QStringLiteral("link.rtf"));
    QVERIFY(TestFiles::write(target, "old"));
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    setMode(target, mode);
    // Run as root, the file belongs to another user.
    if (const passwd *nobody = ::getpwnam("nobody"); ::geteuid() == 0 && nobody)
        QCOMPARE(::chown(QFile::encodeName(target).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    struct stat before
    {};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &before), 0);
    QVERIFY(QFile::link(QStringLiteral("target.rtf"), link));

    TRichEdit edit;
    edit.setPlainText(QStringLiteral("new"));
    edit.lines()->saveToFile(link);

    QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    QVERIFY(TestFiles::read(target).startsWith("{\\rtf"));
    QCOMPARE(QFile::permissions(target) & everyone, mode);
    struct stat after
    {};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &after), 0);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
}

// The save counts as done only once the new content is on the disk and the
// folder holds its new name: the file is flushed, then the folder after the
// rename.
void TestRichEditLines::saveIsFlushed()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.rtf"));
    QVERIFY(TestFiles::write(path, "the old document"));
    TRichEdit edit;
    edit.setPlainText(QStringLiteral("new"));

    flushes.clear();
    watchedFile = path;
    edit.lines()->saveToFile(path);
    watchedFile.clear();

    const QByteArray saved = TestFiles::read(path);
    QVERIFY(saved.startsWith("{\\rtf"));
    const auto fileFlush = std::find_if(flushes.begin(), flushes.end(),
                                        [&](const Flush &flush) { return flush.content == saved; });
    QVERIFY2(fileFlush != flushes.end(), "the new content was not flushed");
    QVERIFY(fileFlush->watched != saved);
    const auto folderFlush = std::find_if(fileFlush, flushes.end(), [&](const Flush &flush) {
        return flush.folder == QFileInfo(dir.path()).canonicalFilePath();
    });
    QVERIFY2(folderFlush != flushes.end(), "the folder was not flushed after the file");
    QCOMPARE(folderFlush->watched, saved);
}

void TestRichEditLines::saveFailure_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");

    QTest::newRow("read-only file") << "locked.rtf"
                                    << "Permission denied";
    QTest::newRow("missing folder") << "missing/new.rtf"
                                    << "No such file or directory";
    QTest::newRow("folder not writable") << "closed/new.rtf"
                                         << "Permission denied";
    QTest::newRow("writable file in a folder not writable") << "closed/open.rtf"
                                                            << "Permission denied";
    QTest::newRow("a folder") << "closed"
                              << "Is a directory";
    // Saving writes a new file and renames it over the old one: that must
    // not turn a pipe, a device or a socket into a regular file.
    QTest::newRow("a pipe") << "pipe"
                            << "Not a regular file";
    QTest::newRow("a link to a pipe") << "pipe-link"
                                      << "Not a regular file";
    QTest::newRow("a device") << "device"
                              << "Not a regular file";
    QTest::newRow("a socket") << "socket"
                              << "Not a regular file";
}

// The create error names the full path and the system's reason, and every
// file stays as it was.
void TestRichEditLines::saveFailure()
{
    QFETCH(QString, name);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    setMode(dir.path(), everyone);
    const QDir root(dir.path());
    QVERIFY(TestFiles::write(root.filePath(QStringLiteral("locked.rtf")), "locked"));
    setMode(root.filePath(QStringLiteral("locked.rtf")), readOnly);
    QVERIFY(root.mkdir(QStringLiteral("closed")));
    QVERIFY(TestFiles::write(root.filePath(QStringLiteral("closed/open.rtf")), "open"));
    setMode(root.filePath(QStringLiteral("closed/open.rtf")), everyone);
    setMode(root.filePath(QStringLiteral("closed")), readAndEnter);
    const auto native = [&](const char *name) {
        return QFile::encodeName(root.filePath(QLatin1String(name)));
    };
    QCOMPARE(::mkfifo(native("pipe").constData(), 0666), 0);
    QVERIFY(QFile::link(QStringLiteral("pipe"), root.filePath(QStringLiteral("pipe-link"))));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, native("socket").constData(), sizeof address.sun_path - 1);
    QCOMPARE(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(listener);
    // A node for the null device: harmless should a save replace it.
    const bool device = ::mknod(native("device").constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    for (const char *name : {"pipe", "device"})
        ::chmod(native(name).constData(), 0666);
    if (name == "device" && !device)
        QSKIP("only root makes a device node");
    const auto before = snapshot(dir.path());

    // Relative to the current folder, to show the full path in the message.
    const QString saved = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString fullPath = QDir::current().filePath(name);
    const QString outcome = unprivileged([&] {
        TRichEdit edit;
        edit.setPlainText(QStringLiteral("new"));
        return errorOf([&] { edit.lines()->saveToFile(name); });
    });
    QVERIFY(QDir::setCurrent(saved));

    QCOMPARE(outcome, QStringLiteral("Cannot create file \"%1\". %2").arg(fullPath, error));
    QCOMPARE(snapshot(dir.path()), before);
    setMode(root.filePath(QStringLiteral("closed")), everyone);
}

// A write that fails half way (here at the file size limit, as on a full
// disk) must not leave a cut-off document, or none, where the old one was.
// Written through a buffer, such a failure went unnoticed and the old file
// was replaced by its first 100 bytes.
void TestRichEditLines::failedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.rtf"));
    QVERIFY(TestFiles::write(path, "the old document"));
    const auto before = snapshot(dir.path());

    const QString outcome = inChild([&] {
        TRichEdit edit;
        edit.setPlainText(QString(5000, u'x'));
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{100, 100};
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0)
            return QStringLiteral("<no limit>");
        return errorOf([&] { edit.lines()->saveToFile(path); });
    });

    QCOMPARE(outcome, QStringLiteral("Failed to Save Stream"));
    QCOMPARE(snapshot(dir.path()), before);
}

QTEST_MAIN(TestRichEditLines)
#include "tst_richeditlines.moc"
