#pragma once

#include <cstdint>

/// The speed of the downloads, from one reading of the bytes received to the next.
class SpeedMeter {
public:
    /// In kilobytes a second; 0 unless the reading before had counted something too.
    uint64_t Read(uint64_t received, uint32_t tick);

    /// Bytes that were counted in the last reading and will be missing from the next.
    void Forget(uint64_t bytes);

private:
    uint64_t m_ullLastSum = 0;
    uint32_t m_dwLastTick = 0;
};
