/*
 * Reads the threshold from the environment once, when the log is first asked for, and prints the
 * turns and waits that exceed it.
 */
#include "platform/window/core/TurnLog.h"

#include "platform/kernel/Thread.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

TurnLog& TurnLog::Get()
{
    static TurnLog log;
    return log;
}

TurnLog::TurnLog()
{
    if (const char* setting = std::getenv("TARNO_TURNS")) {
        m_isOn = true;
        // Text that is not a number gives 0, and then whatever took longer than 0 ms is written.
        m_threshold = std::atof(setting);
    }
}

double TurnLog::Now()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void TurnLog::WriteTurn() const
{
    const double length = Now() - m_taken;
    // m_taken is 0 until a first message has been taken, so the time before that is not reported.
    if (m_taken > 0 && length > m_threshold)
        std::fprintf(stderr, "turn %.3f %.3f %x %llx\n", m_taken, length, m_message,
                     static_cast<unsigned long long>(m_wParam));
}

void TurnLog::WriteInput(uint32_t time) const
{
    // The unsigned difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const double wait = GetTickCount() - time;
    if (wait > m_threshold) std::fprintf(stderr, "input %.3f %.3f\n", Now() - wait, wait);
}
