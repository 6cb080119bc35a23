#pragma once

#include "platform/Types.h"
#include "platform/kernel/Thread.h"
#include "shell/LiveRegistry.h"

/// Who gets the ticks of each of the main window's timers. An id has one owner, and is free again once
/// that owner has left the live registry. Safe from any thread.
class TimerOwners {
public:
    bool Set(HWND window, ZQCObject* owner, uintptr_t id, Milliseconds period);
    bool Kill(HWND window, const ZQCObject* owner, uintptr_t id);
    /// Null when the id is free; its system timer is then stopped.
    ZQCObject* FindOwner(HWND window, uintptr_t id);
    void ClearTimers();

private:
    struct ZQCTimerRecord {
        ZQCObject* pOwner;
        LiveRef life;
    };

    std::recursive_mutex m_lock;
    std::unordered_map<uintptr_t, ZQCTimerRecord> m_records;
};
