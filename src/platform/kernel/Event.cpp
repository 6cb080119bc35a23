#include "platform/kernel/Event.h"

void Event::Set()
{
    const std::lock_guard lock(m_mutex);
    m_signalled = true;
    m_changed.notify_all();
}

WaitResult Event::Wait(std::optional<Milliseconds> timeout)
{
    const std::stop_callback wake(CurrentStopToken(), [this] {
        const std::lock_guard lock(m_mutex);
        m_changed.notify_all();
    });

    std::unique_lock lock(m_mutex);
    const auto isOver = [this] { return m_signalled || StopRequested(); };
    if (timeout)
        m_changed.wait_for(lock, *timeout, isOver);
    else
        m_changed.wait(lock, isOver);

    if (StopRequested()) return WaitResult::Stopped;
    if (!m_signalled) return WaitResult::TimedOut;
    m_signalled = m_mode == Mode::Latch;
    return WaitResult::Signalled;
}
