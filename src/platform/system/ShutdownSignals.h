#pragma once

#include "platform/kernel/Thread.h"

/// While this exists, SIGINT, SIGTERM and SIGHUP ask the program to end instead of killing it.
class ShutdownSignals {
public:
    /// `onSignal` runs on a worker thread.
    explicit ShutdownSignals(std::function<void()> onSignal);
    ~ShutdownSignals();

private:
    Thread m_listener;
};
