#pragma once

#include "richtext/ReadProgress.h"

#include <QObject>

#include <functional>

class QThread;

// Work that runs on a thread of its own while the window waits for it with
// its event loop running. The work must touch nothing the window uses.
class BackgroundTask : public QObject
{
    Q_OBJECT

public:
    using Work = std::function<void(richtext::ReadProgress &progress)>;

    explicit BackgroundTask(Work work, QObject *parent = nullptr);
    // Cancels the work and waits for it.
    ~BackgroundTask() override;

    void start();
    bool isFinished() const;
    // Blocks until the work has ended.
    void wait();

    int permille() const { return m_progress.permille(); }
    // The work stops at its next check; finished() still follows.
    void cancel() { m_progress.cancel(); }
    bool isCancelled() const { return m_progress.isCancelled(); }

signals:
    // Raised in this object's thread once the work has ended.
    void finished();

private:
    Work m_work;
    richtext::ReadProgress m_progress;
    QThread *m_thread = nullptr;
};
