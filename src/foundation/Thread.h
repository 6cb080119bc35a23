#pragma once

#include "platform/kernel/Thread.h"

/// Runs a callback on a worker each time an interval has passed, until it is stopped.
class ZQCThread {
public:
    enum class Next { Continue, Finish };

    explicit ZQCThread(std::function<Next()> callback) : m_callback(std::move(callback)) {}

    /// Stops the previous run first.
    void Start(Milliseconds interval);

    /// No callback runs once this has returned.
    void Stop() { m_thread.Stop(); }

private:
    void ThreadProc(Milliseconds interval) const;

    std::function<Next()> m_callback;
    Thread m_thread;
};
