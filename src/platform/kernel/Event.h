#pragma once

#include "platform/kernel/Thread.h"

#include <condition_variable>
#include <mutex>
#include <optional>

enum class WaitResult { Signalled, TimedOut, Stopped };

/// A flag that threads wait for.
class Event {
public:
    enum class Mode {
        AutoReset, ///< The wait that sees the signal takes it.
        Latch      ///< The signal stays, for every wait from then on.
    };

    explicit Event(Mode mode = Mode::AutoReset) : m_mode(mode) {}

    void Set();

    /// Waits without limit when no time-out is given. A request to stop wins over the signal.
    WaitResult Wait(std::optional<Milliseconds> timeout = std::nullopt);

private:
    const Mode m_mode;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_signalled = false;
};
