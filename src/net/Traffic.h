#pragma once

// The traffic counts in bytes. The total of today or of the month is the stored one plus this run's.

#include <atomic>
#include <cstdint>

/// This run's requests, whole.
inline std::atomic<uint64_t> g_ullSentBytes;
/// This run's response bodies, with their chunk framing and without their headers.
inline std::atomic<uint64_t> g_ullRecvBytes;

/// The part of this run's counts that the log already has. The network may end and start again in one run.
inline std::atomic<uint64_t> g_ullBookedSent;
inline std::atomic<uint64_t> g_ullBookedRecv;

/// What the log held when the first HTTP client was made.
inline std::atomic<uint64_t> g_ullTodaySent;
inline std::atomic<uint64_t> g_ullTodayRecv;
inline std::atomic<uint64_t> g_ullMonthSent;
inline std::atomic<uint64_t> g_ullMonthRecv;
