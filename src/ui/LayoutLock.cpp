#include "ui/LayoutLock.h"

#include "platform/kernel/Thread.h"

#include <condition_variable>
#include <mutex>
#include <utility>

namespace {

/// A mutex with two classes of waiters. A plain one would let a layout thread take it again and again
/// ahead of a waiting paint, and a wait for it could not be stopped.
class PriorityMutex {
public:
    void LockFirst()
    {
        std::unique_lock lock(m_mutex);
        ++m_firstWaiters;
        m_released.wait(lock, [this] { return !m_held; });
        --m_firstWaiters;
        m_held = true;
    }

    bool LockWhenFree(const std::stop_token& stop)
    {
        std::unique_lock lock(m_mutex);
        m_released.wait(lock, stop, [this] { return !m_held && m_firstWaiters == 0; });
        if (stop.stop_requested()) return false;
        m_held = true;
        return true;
    }

    void Unlock()
    {
        const std::lock_guard lock(m_mutex);
        m_held = false;
        m_released.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable_any m_released;
    bool m_held = false;
    int m_firstWaiters = 0;
};

PriorityMutex g_layoutMutex;

/// How many scopes of this thread hold the lock.
thread_local int t_depth = 0;

void Leave()
{
    if (--t_depth == 0) g_layoutMutex.Unlock();
}

} // namespace

LayoutLock::LayoutLock()
{
    if (t_depth++ == 0) g_layoutMutex.LockFirst();
}

LayoutLock::~LayoutLock()
{
    Leave();
}

WorkerLayoutLock::WorkerLayoutLock() : m_held(t_depth > 0 || g_layoutMutex.LockWhenFree(CurrentStopToken()))
{
    if (m_held) ++t_depth;
}

WorkerLayoutLock::~WorkerLayoutLock()
{
    if (m_held) Leave();
}

LayoutUnlock::LayoutUnlock() : m_depth(std::exchange(t_depth, 0))
{
    if (m_depth > 0) g_layoutMutex.Unlock();
}

LayoutUnlock::~LayoutUnlock()
{
    if (m_depth > 0) g_layoutMutex.LockFirst();
    t_depth = m_depth;
}
