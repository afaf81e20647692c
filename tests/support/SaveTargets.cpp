/*
 * Prepares a folder of save targets that a save must refuse, each paired with the error text it
 * should report. It also provides helpers that record a file's ownership and the state of a whole
 * tree. The constructor builds the fixtures and notes two results: whether all of them could be
 * made, and separately whether the device node could be made. addRows supplies the matching test
 * rows, and the destructor gives the closed folder back its write rights.
 */
#include "SaveTargets.h"

#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cstring>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Read, write and enter for owner, group and others: mode 0777.
const QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                    | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                    | QFile::WriteOther | QFile::ExeOther;
// Mode 0555: entries can be listed and entered, but not created, renamed or removed.
const QFile::Permissions readAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
// Mode 0444.
const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

bool makeSocket(const QByteArray &path)
{
    // The socket is closed right after binding; the bound path stays behind as a socket file,
    // which is all the row needs.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path longer than sun_path is cut to fit, and the last byte stays zero.
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    const bool bound = ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(listener);
    return bound;
}

} // namespace

SaveTargets::SaveTargets(const QString &folder)
    : m_folder(folder)
{
    const QDir root(folder);
    // Native byte paths for the POSIX calls below.
    const auto native = [&](const char *name) {
        return QFile::encodeName(root.filePath(QLatin1String(name)));
    };
    // Everyone may write the folder, so that a test without root's rights
    // meets only the refusals it is meant to.
    m_valid = QFile::setPermissions(folder, everyone)
              && TestFiles::write(root.filePath(QStringLiteral("locked.rtf")), "locked")
              && QFile::setPermissions(root.filePath(QStringLiteral("locked.rtf")), readOnly)
              && root.mkdir(QStringLiteral("closed"))
              && TestFiles::write(root.filePath(QStringLiteral("closed/open.rtf")), "open")
              && QFile::setPermissions(root.filePath(QStringLiteral("closed/open.rtf")), everyone)
              && QFile::setPermissions(root.filePath(QStringLiteral("closed")), readAndEnter)
              && ::mkfifo(native("pipe").constData(), 0666) == 0
              && ::chmod(native("pipe").constData(), 0666) == 0
              && QFile::link(QStringLiteral("pipe"), root.filePath(QStringLiteral("pipe-link")))
              && makeSocket(native("socket"));
    // Making a character device needs rights an ordinary user lacks, so this result is kept apart
    // from m_valid and the other rows can still run. chmod follows creation because the umask can
    // clear bits of the mode given.
    m_device = ::mknod(native("device").constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0
               && ::chmod(native("device").constData(), 0666) == 0;
}

SaveTargets::~SaveTargets()
{
    // Restores all rights on the closed folder, so that it and its file can be removed afterwards.
    QFile::setPermissions(QDir(m_folder).filePath(QStringLiteral("closed")), everyone);
}

void SaveTargets::addRows()
{
    // Each row pairs a name relative to the folder with the error text a save should report.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");

    QTest::newRow("read-only file") << "locked.rtf"
                                    << "Permission denied";
    QTest::newRow("missing folder") << "missing/new.rtf"
                                    << "No such file or directory";
    // Creating an entry needs write rights on the folder, which closed lacks.
    QTest::newRow("folder not writable") << "closed/new.rtf"
                                         << "Permission denied";
    // The file itself is writable, so this save fails only because the folder refuses a new entry.
    QTest::newRow("writable file in a folder not writable") << "closed/open.rtf"
                                                            << "Permission denied";
    QTest::newRow("a folder") << "closed"
                              << "Is a directory";
    // Saving writes a new file and renames it over the old one: that must
    // not turn a pipe, a device or a socket into a regular file.
    QTest::newRow("a pipe") << "pipe"
                            << "Not a regular file";
    // The link names the pipe relatively, so following it reaches the same pipe.
    QTest::newRow("a link to a pipe") << "pipe-link"
                                      << "Not a regular file";
    QTest::newRow("a device") << "device"
                              << "Not a regular file";
    QTest::newRow("a socket") << "socket"
                              << "Not a regular file";
}

bool SaveTargets::makeOwnedFile(const QString &target, const QString &link, const QByteArray &content)
{
    const QByteArray native = QFile::encodeName(target);
    // The file is written, then set to mode 0640: owner read-write, group read, others nothing.
    if (!TestFiles::write(target, content) || ::chmod(native.constData(), 0640) != 0)
        return false;
    // Under root the file is handed to nobody, so a save run as root meets a file it does not own;
    // without root the owner is left as it is.
    if (const passwd *nobody = ::getpwnam("nobody");
        ::geteuid() == 0 && nobody && ::chown(native.constData(), nobody->pw_uid, nobody->pw_gid) != 0)
        return false;
    // The link holds only the file name, so it resolves relative to its own folder and must sit
    // beside the target.
    return QFile::link(QFileInfo(target).fileName(), link);
}

QString SaveTargets::ownership(const QString &path)
{
    struct stat info
    {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("<missing>");
    // Prints the permission and special bits in octal; for example uid 0, gid 0 and mode 0640 give
    // 0:0:640. A path that stat cannot reach gives <missing>.
    return QStringLiteral("%1:%2:%3").arg(info.st_uid).arg(info.st_gid).arg(info.st_mode & 07777, 0, 8);
}

QMap<QString, QByteArray> SaveTargets::snapshot(const QString &root)
{
    QMap<QString, QByteArray> entries;
    // System entries are included, so fifos, sockets and devices are listed along with files and
    // folders.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Every entry records its permission flags, and only regular files add their bytes, so
        // special files are never opened.
        QByteArray state = QByteArray::number(int(info.permissions()));
        if (info.isFile())
            state += ':' + TestFiles::read(info.filePath());
        entries.insert(info.filePath(), state);
    }
    return entries;
}
