/*
 * Tests loadDocumentFile on files in a temporary directory that is made the current directory, so
 * relative names resolve inside it. They check that content decides between rich text and plain
 * text whatever the name, and that on failure the document is left as it was and an error of the
 * form "Cannot open file "<cleaned absolute path>". <reason>" is returned. Pipes, sockets,
 * devices, links to devices and oversized files are refused without being read, and no file
 * descriptor is left open afterwards. The POSIX calls and /proc/self/fd tie the tests to Linux.
 */
#include "richtext/DocumentFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace richtext;

namespace {

int openDescriptors()
{
    // Each entry of /proc/self/fd is one open descriptor. QDir::System makes the listing include
    // entries that do not point to regular files, such as sockets and pipes.
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

} // namespace

class DocumentFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readsByContent_data();
    void readsByContent();
    void openErrors_data();
    void openErrors();
    void unreadableFile();
    void fileIsClosed();

private:
    QString write(const QString &name, const QByteArray &data);
    QTemporaryDir m_dir;
};

void DocumentFileTest::init()
{
    // init runs before every test function. The special files are made only on the first run,
    // since they stay in the same directory.
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    if (QFileInfo::exists(u"pipe"_qs))
        return;
    // Names that are not regular files, and a file just over the size limit
    // (sparse, so it takes no room).
    QCOMPARE(::mkfifo("pipe", 0600), 0);
    // Binding a Unix socket to a name makes a socket file there. Closing the socket leaves the
    // file in place.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "socket");
    QCOMPARE(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(listener);
    QFile huge(u"huge.txt"_qs);
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // 1 << 31 is 2147483648 bytes.
    QVERIFY(huge.resize(qint64(1) << 31));
}

QString DocumentFileTest::write(const QString &name, const QByteArray &data)
{
    QFile file(m_dir.filePath(name));
    // An empty name is returned when the file cannot be written, which callers check with isEmpty.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return {};
    return file.fileName();
}

void DocumentFileTest::readsByContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    // The RTF makes "x" bold and "y" not, so the text is "xy" and its first character is bold.
    QTest::newRow("rtf named txt") << u"a.txt"_qs << QByteArray("{\\rtf1 {\\b x}y}") << u"xy"_qs << true;
    // Content that does not start as RTF is loaded literally, braces and all.
    QTest::newRow("text named rtf") << u"b.rtf"_qs << QByteArray("x{\\b y}") << u"x{\\b y}"_qs << false;
    // An empty file replaces the old text with nothing.
    QTest::newRow("empty") << u"c"_qs << QByteArray() << QString() << false;
}

void DocumentFileTest::readsByContent()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QVERIFY(!write(name, data).isEmpty());
    QTextDocument doc;
    doc.setPlainText(u"old"_qs);
    // A relative name, as the dialog might give.
    QCOMPARE(loadDocumentFile(name, doc, QTextCharFormat()), std::nullopt);
    QCOMPARE(doc.toPlainText(), text);
    QTextCursor cursor(&doc);
    // A cursor reads the format of the character before it, so position 1 gives the first
    // character's format.
    cursor.setPosition(1);
    QCOMPARE(cursor.charFormat().fontWeight() == QFont::Bold, bold);
}

void DocumentFileTest::openErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fullPath");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << u"missing.rtf"_qs << u"missing.rtf"_qs << u"No such file or directory"_qs;
    QTest::newRow("missing folder, path cleaned")
        << u"sub/../no/x.txt"_qs << u"no/x.txt"_qs << u"No such file or directory"_qs;
    QTest::newRow("directory") << u"."_qs << QString() << u"Is a directory"_qs;
    // Opening a pipe with no writer blocks, and reading a device may never
    // end: neither is opened.
    QTest::newRow("pipe") << u"pipe"_qs << u"pipe"_qs << u"Not a regular file"_qs;
    QTest::newRow("socket") << u"socket"_qs << u"socket"_qs << u"Not a regular file"_qs;
    QTest::newRow("endless device") << u"/dev/zero"_qs << u"/dev/zero"_qs << u"Not a regular file"_qs;
    QTest::newRow("link to a device") << u"null-link"_qs << u"null-link"_qs << u"Not a regular file"_qs;
    QTest::newRow("too large") << u"huge.txt"_qs << u"huge.txt"_qs << u"File too large"_qs;
}

void DocumentFileTest::openErrors()
{
    QFETCH(QString, name);
    QFETCH(QString, fullPath);
    QFETCH(QString, reason);
    // The return value is ignored, so a link left from an earlier row is simply reused.
    QFile::link(u"/dev/null"_qs, u"null-link"_qs);
    QTextDocument doc;
    doc.setPlainText(u"kept"_qs);
    const std::optional<QString> error = loadDocumentFile(name, doc, QTextCharFormat());
    // The expected path is relative to the current directory, with ".." removed: "sub/../no/x.txt"
    // becomes "<dir>/no/x.txt". "." names the directory itself, which is the current path.
    const QString path = fullPath.isEmpty() ? QDir::currentPath() : QDir::current().filePath(fullPath);
    QCOMPARE(error, QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
    // A failed load must not touch the document.
    QCOMPARE(doc.toPlainText(), u"kept"_qs);
}

void DocumentFileTest::unreadableFile()
{
    // Permission bits do not stop root from reading a file.
    if (::geteuid() == 0)
        QSKIP("root reads every file");
    const QString path = write(u"secret.txt"_qs, "x");
    // Write permission for the owner alone leaves the file unreadable.
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    QTextDocument doc;
    QCOMPARE(loadDocumentFile(path, doc, QTextCharFormat()),
             QStringLiteral("Cannot open file \"%1\". Permission denied").arg(path));
}

void DocumentFileTest::fileIsClosed()
{
    const QString path = write(u"d.rtf"_qs, "{\\rtf1 x}");
    QTextDocument doc;
    // The count is taken before any load, so both a successful and a failing load must close
    // whatever they opened.
    const int before = openDescriptors();
    QCOMPARE(loadDocumentFile(path, doc, QTextCharFormat()), std::nullopt);
    QCOMPARE(loadDocumentFile(u"absent"_qs, doc, QTextCharFormat()).has_value(), true);
    QCOMPARE(openDescriptors(), before);
}

QTEST_MAIN(DocumentFileTest)
#include "DocumentFileTest.moc"
