#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// A folder holding what a save must refuse or cannot create, for the tests
// of every way the program writes a file.
class SaveTargets
{
public:
    // Makes in `folder`: "locked.rtf", a read-only file; "closed", a folder
    // that cannot be written, holding the writable "closed/open.rtf"; "pipe"
    // and "pipe-link" to it; "socket"; and, for root only, "device", a node
    // for the null device (harmless should a save replace it).
    explicit SaveTargets(const QString &folder);
    // Opens "closed" again, so that the folder can be removed.
    ~SaveTargets();
    SaveTargets(const SaveTargets &) = delete;
    SaveTargets &operator=(const SaveTargets &) = delete;

    bool isValid() const { return m_valid; }
    bool hasDevice() const { return m_device; }

    // The columns "name" (in the folder) and "error" (the system's reason),
    // with a row for each target.
    static void addRows();

    // Every entry below `root` with its permissions and content, to show
    // that a failed save changed nothing.
    static QMap<QString, QByteArray> snapshot(const QString &root);

    // Writes `content` to `target` with mode 0640, given to another user when
    // the test runs as root, and makes `link` name it: a save through the
    // link must replace that file and keep its owner, group and mode.
    [[nodiscard]] static bool makeOwnedFile(const QString &target, const QString &link,
                                            const QByteArray &content);
    // The owner, group and mode of `path`, as "uid:gid:octal mode".
    static QString ownership(const QString &path);

private:
    QString m_folder;
    bool m_valid = false;
    bool m_device = false;
};
