#pragma once

#include <QtGlobal>

#include <algorithm>
#include <atomic>

namespace richtext {

// How far a read has gone through its input, and whether it was asked to
// stop. The reader and whoever waits for it may run on different threads.
class ReadProgress
{
public:
    void setTotal(qint64 bytes) { m_total.store(bytes, std::memory_order_relaxed); }
    void setDone(qint64 bytes) { m_done.store(bytes, std::memory_order_relaxed); }
    // 0 to 1000.
    int permille() const
    {
        const qint64 total = m_total.load(std::memory_order_relaxed);
        const qint64 done = m_done.load(std::memory_order_relaxed);
        return total > 0 ? int(std::clamp<qint64>(done * 1000 / total, 0, 1000)) : 0;
    }

    // A cancelled read stops at its next check and leaves its document
    // unfinished: the caller throws it away.
    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

private:
    std::atomic<qint64> m_total{0};
    std::atomic<qint64> m_done{0};
    std::atomic<bool> m_cancelled{false};
};

} // namespace richtext
