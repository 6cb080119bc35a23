#pragma once

// The traffic counts in bytes. The total of today or of the month is the stored one plus this run's.

#include <atomic>
#include <cstdint>

/// This run's requests, whole.
inline std::atomic<uint64_t> g_ullSentBytes;
/// This run's response bodies, with their chunk framing and without their headers.
inline std::atomic<uint64_t> g_ullRecvBytes;

/// What the log held when the first HTTP client was made.
inline std::atomic<uint64_t> g_ullTodaySent;
inline std::atomic<uint64_t> g_ullTodayRecv;
inline std::atomic<uint64_t> g_ullMonthSent;
inline std::atomic<uint64_t> g_ullMonthRecv;
