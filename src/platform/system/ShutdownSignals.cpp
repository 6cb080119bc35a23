/*
 * Turns signals into calls of an ordinary function: the handler only posts a semaphore, and a
 * listener thread waits on it and calls `onSignal`.
 */
#include "platform/system/ShutdownSignals.h"

#include <csignal>

#include <semaphore.h>

namespace {

/// Posting a semaphore is one of the few things that a signal handler may do.
sem_t g_signalled;

void Signal(int)
{
    sem_post(&g_signalled);
}

void HandleSignalsWith(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

} // namespace

ShutdownSignals::ShutdownSignals(std::function<void()> onSignal)
{
    // The semaphore must be ready before a handler can post it.
    sem_init(&g_signalled, 0, 0);
    HandleSignalsWith(Signal);
    m_listener.Start([notify = std::move(onSignal)] {
        // A stop request posts too, or the thread would stay blocked in sem_wait.
        const std::stop_callback wake(CurrentStopToken(), [] { sem_post(&g_signalled); });
        while (!StopRequested()) {
            // The second check keeps a wake-up meant for stopping from being reported as a signal.
            if (sem_wait(&g_signalled) == 0 && !StopRequested()) notify();
        }
    });
}

ShutdownSignals::~ShutdownSignals()
{
    HandleSignalsWith(SIG_DFL);
}
