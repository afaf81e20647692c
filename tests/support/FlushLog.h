#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Records the flushes a save makes. Linking this library replaces the
// system's fsync in the test program with one that notes what it flushes
// and then flushes.
class FlushLog
{
public:
    // Records every flush made while this lives, with what `path` held at
    // that moment.
    explicit FlushLog(const QString &path);
    ~FlushLog();
    FlushLog(const FlushLog &) = delete;
    FlushLog &operator=(const FlushLog &) = delete;

    // Empty when the save of `path` counted as done only once it was on the
    // disk: its new content (what `path` holds now) was flushed while the
    // old file still stood there, and its folder after the new file took the
    // name. Otherwise, what was missing.
    QString checkSaved() const;

    struct Flush
    {
        // The folder flushed, or empty.
        QString folder;
        // The content of the file flushed.
        QByteArray content;
        // What the watched path held then.
        QByteArray watched;
    };
    void record(const Flush &flush) { m_flushes.push_back(flush); }
    const QString &path() const { return m_path; }

private:
    QString m_path;
    std::vector<Flush> m_flushes;
};
