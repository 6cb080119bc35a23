/*
 * Turns a running byte count into a speed by keeping the last count and tick, which each reading
 * replaces.
 */
#include "screens/downloads/SpeedMeter.h"

#include <algorithm>
#include <utility>

uint64_t SpeedMeter::Read(uint64_t received, uint32_t tick)
{
    constexpr uint64_t kMillisecondsPerSecond = 1000;
    constexpr uint64_t kBytesPerKilobyte = 1024;

    const uint64_t before = std::exchange(m_ullLastSum, received);
    const uint64_t milliseconds = tick - std::exchange(m_dwLastTick, tick);
    if (before == 0 || received <= before || milliseconds == 0) return 0;
    // 4096 bytes in 500 ms give 4096 * 1000 / (500 * 1024) = 8.
    return (received - before) * kMillisecondsPerSecond / (milliseconds * kBytesPerKilobyte);
}

void SpeedMeter::Forget(uint64_t bytes)
{
    // The min keeps the unsigned sum from wrapping below 0.
    m_ullLastSum -= std::min(bytes, m_ullLastSum);
}
