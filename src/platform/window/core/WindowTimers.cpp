/*
 * Holds the timers in one unsorted list and searches it for the earliest. A message loop asks
 * TakeTick for a tick that is due and, when it gets none, TimeToNextTick for how long it may
 * sleep.
 */
#include "platform/window/core/WindowTimers.h"

namespace {

/// Keeps a timer without a period from taking all of the processor.
constexpr Milliseconds kShortestPeriod{10};

} // namespace

void WindowTimers::Set(HWND window, uintptr_t id, Milliseconds period)
{
    period = std::max(period, kShortestPeriod);

    const std::lock_guard lock(m_mutex);
    // Setting a timer again replaces it, so a window has at most one for each id, and its period
    // starts anew.
    Erase(window, id);
    m_timers.push_back({window, id, period, Clock::now() + period});
}

void WindowTimers::Kill(HWND window, uintptr_t id)
{
    const std::lock_guard lock(m_mutex);
    Erase(window, id);
}

void WindowTimers::KillAll(HWND window)
{
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_timers, [window](const Timer& timer) { return timer.window == window; });
}

void WindowTimers::Erase(HWND window, uintptr_t id)
{
    // The caller holds m_mutex, which cannot be locked twice by one thread.
    std::erase_if(m_timers, [=](const Timer& timer) { return timer.window == window && timer.id == id; });
}

std::optional<MSG> WindowTimers::TakeTick()
{
    const std::lock_guard lock(m_mutex);
    const auto now = Clock::now();
    const auto timer = std::ranges::min_element(m_timers, {}, &Timer::due);
    if (timer == m_timers.end() || timer->due > now) return std::nullopt;

    // A timer keeps its beat, but ticks that were missed are not made up for.
    timer->due += timer->period;
    // With a period of 100, a timer due at 1000 and taken at 1030 is next due at 1100. Taken at
    // 1250 it has missed 1100 too, so it is next due at 1350.
    if (timer->due <= now) timer->due = now + timer->period;
    return MSG{timer->window, WM_TIMER, timer->id};
}

std::optional<Milliseconds> WindowTimers::TimeToNextTick() const
{
    const std::lock_guard lock(m_mutex);
    if (m_timers.empty()) return std::nullopt;

    const auto due = std::ranges::min(m_timers, {}, &Timer::due).due;
    // Rounded up, for a shorter wait would end before the timer is due: 2.3 ms left gives 3. An
    // overdue timer gives 0 and not a negative wait.
    return std::max(std::chrono::ceil<Milliseconds>(due - Clock::now()), Milliseconds::zero());
}
