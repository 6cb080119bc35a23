#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <stop_token>
#include <thread>

using Milliseconds = std::chrono::milliseconds;

/// A worker that is never killed: stopping it means ask, wake, join. Every wait of the platform layer
/// ends at once when its thread is asked to stop.
///
/// Start, Join and Stop belong to one owner at a time and are never called by the worker itself.
class Thread {
public:
    Thread() = default;
    ~Thread() { Stop(); }
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    /// Stops the previous run first.
    void Start(std::function<void()> body);
    void RequestStop() { m_thread.request_stop(); }
    /// Waits for the body to return by itself. It must not be waiting for the caller.
    void Join();
    void Stop();

    /// From Start until the body returns. Any thread may ask.
    bool IsRunning() const { return m_running; }

private:
    std::atomic<bool> m_running = false;
    std::jthread m_thread;
};

/// While it lives, the calling thread also counts as asked to stop once `source` is. This ends one job on a
/// thread that goes on afterwards.
class StopScope {
public:
    explicit StopScope(const std::stop_source& source);
    ~StopScope();
    StopScope(const StopScope&) = delete;
    StopScope& operator=(const StopScope&) = delete;

private:
    std::stop_token m_outer;
    std::stop_callback<std::function<void()>> m_link;
};

/// The calling thread's token, for building a wait that can be stopped.
std::stop_token CurrentStopToken();

/// Whether the calling thread has been asked to stop.
bool StopRequested();

/// False when the sleep was cut short by a request to stop.
bool Sleep(Milliseconds duration);

/// Milliseconds on a steady clock. Wraps; compare ticks by subtracting them.
uint32_t GetTickCount();

uint32_t GetCurrentThreadId();

/// For the rest of the calling thread's life.
void LowerThreadPriority();
