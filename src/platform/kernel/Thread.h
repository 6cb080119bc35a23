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

/// The calling thread's token, for building a wait that can be stopped. Only a Thread's ever fires.
std::stop_token CurrentStopToken();

/// Whether the calling thread has been asked to stop.
bool StopRequested();

/// False when the sleep was cut short by a request to stop.
bool Sleep(Milliseconds duration);

/// Milliseconds on a steady clock. Wraps; compare ticks by subtracting them.
uint32_t GetTickCount();

uint32_t GetCurrentThreadId();
