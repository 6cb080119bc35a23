#pragma once

#include "platform/kernel/Debug.h"

#include <atomic>

/// How many scopes are open, on all threads together.
extern std::atomic<int> g_nTraceDepth;

/// Tells the debugger when a function is entered and left, and how long it took. Costs nothing while
/// the debugger output is off.
class ZQCTraceScope {
public:
    /// `name` must outlive the scope.
    explicit ZQCTraceScope(std::string_view name);
    ~ZQCTraceScope();
    ZQCTraceScope(const ZQCTraceScope&) = delete;
    ZQCTraceScope& operator=(const ZQCTraceScope&) = delete;

    /// A checkpoint with the time since the entry.
    void Trace(std::string_view message) const;

private:
    std::string_view m_name;
    uint32_t m_start = 0;
    int m_depth = 0;
};

/// Minutes, seconds and milliseconds: "01:01:234".
std::string FormatElapsedTime(uint32_t milliseconds);
