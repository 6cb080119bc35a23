#include "platform/kernel/Thread.h"

#include "platform/kernel/Event.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

thread_local std::stop_token t_stopToken;

} // namespace

void Thread::Start(std::function<void()> body)
{
    Stop();
    m_running = true;
    m_thread = std::jthread([this, run = std::move(body)](std::stop_token token) {
        t_stopToken = std::move(token);
        run();
        m_running = false;
    });
}

void Thread::Join()
{
    if (m_thread.joinable()) m_thread.join();
}

void Thread::Stop()
{
    RequestStop();
    Join();
}

StopScope::StopScope(const std::stop_source& source)
    : m_outer(t_stopToken), m_link(m_outer, [inner = source]() mutable { inner.request_stop(); })
{
    t_stopToken = source.get_token();
}

StopScope::~StopScope()
{
    t_stopToken = m_outer;
}

std::stop_token CurrentStopToken()
{
    return t_stopToken;
}

bool StopRequested()
{
    return t_stopToken.stop_requested();
}

bool Sleep(Milliseconds duration)
{
    return Event().Wait(duration) == WaitResult::TimedOut;
}

uint32_t GetTickCount()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<Milliseconds>(now).count());
}

uint32_t GetCurrentThreadId()
{
    return static_cast<uint32_t>(gettid());
}

void LowerThreadPriority()
{
    constexpr int kBelowNormal = 5;
    const id_t thread = GetCurrentThreadId();
    setpriority(PRIO_PROCESS, thread, getpriority(PRIO_PROCESS, thread) + kBelowNormal);
}
