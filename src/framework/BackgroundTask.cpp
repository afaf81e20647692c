/*
 * Runs the work on a thread that start() creates, reports its end through a queued signal, and on
 * destruction cancels the thread and then joins it.
 */
#include "framework/BackgroundTask.h"

#include <QThread>

BackgroundTask::BackgroundTask(Work work, QObject *parent)
    : QObject(parent)
    , m_work(std::move(work))
{
}

BackgroundTask::~BackgroundTask()
{
    if (!m_thread)
        return;
    cancel();
    m_thread->wait();
    delete m_thread;
}

void BackgroundTask::start()
{
    m_thread = QThread::create([this] { m_work(m_progress); });
    // The connection is queued, so finished() arrives in this object's thread, not the worker's.
    connect(m_thread, &QThread::finished, this, &BackgroundTask::finished, Qt::QueuedConnection);
    m_thread->start();
}

bool BackgroundTask::isFinished() const
{
    return !m_thread || m_thread->isFinished();
}

void BackgroundTask::wait()
{
    if (m_thread)
        m_thread->wait();
}
