#pragma once

#include "platform/window/Message.h"

#include <mutex>
#include <optional>

/// The windows' timers. For any thread.
class WindowTimers {
public:
    void Set(HWND window, uintptr_t id, Milliseconds period);
    void Kill(HWND window, uintptr_t id);
    void KillAll(HWND window);

    /// The WM_TIMER of the timer that has been due the longest, which starts its next period.
    std::optional<MSG> TakeTick();

    /// None without a timer.
    std::optional<Milliseconds> TimeToNextTick() const;

private:
    using Clock = std::chrono::steady_clock;

    struct Timer {
        HWND window;
        uintptr_t id;
        Milliseconds period;
        Clock::time_point due;
    };

    void Erase(HWND window, uintptr_t id);

    mutable std::mutex m_mutex;
    std::vector<Timer> m_timers;
};
