/*
 * Maps a timer id to its owner and a live reference, under a recursive lock because Set and Kill
 * call FindOwner while holding it.
 */
#include "shell/TimerOwners.h"

#include "platform/window/Message.h"

bool TimerOwners::Set(HWND window, ZQCObject* owner, uintptr_t id, Milliseconds period)
{
    const std::lock_guard lock(m_lock);
    // A repeated Set by the holder succeeds but keeps the first period.
    if (const ZQCObject* holder = FindOwner(window, id)) return holder == owner;

    const LiveRef life = LiveRegistry::Get().Find(owner);
    if (!LiveRegistry::Get().IsAlive(life) || !SetTimer(window, id, period)) return false;
    m_records[id] = {owner, life};
    return true;
}

bool TimerOwners::Kill(HWND window, const ZQCObject* owner, uintptr_t id)
{
    const std::lock_guard lock(m_lock);
    if (!owner || FindOwner(window, id) != owner) return false;
    m_records.erase(id);
    KillTimer(window, id);
    return true;
}

ZQCObject* TimerOwners::FindOwner(HWND window, uintptr_t id)
{
    const std::lock_guard lock(m_lock);
    const auto record = m_records.find(id);
    if (record == m_records.end()) return nullptr;
    if (LiveRegistry::Get().IsAlive(record->second.life)) return record->second.pOwner;

    // The owner is gone; its id is freed on this lookup, not at its death.
    m_records.erase(record);
    KillTimer(window, id);
    return nullptr;
}

void TimerOwners::ClearTimers()
{
    const std::lock_guard lock(m_lock);
    // System timers are not stopped here; a later tick finds no owner.
    m_records.clear();
}
