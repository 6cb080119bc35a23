/*
 * Maps each registered address to a serial under one mutex, so that a reference kept elsewhere can
 * be tested later without touching the object it names.
 */
#include "shell/LiveRegistry.h"

LiveRegistry& LiveRegistry::Get()
{
    // Never destroyed: objects with static storage unregister after main has returned.
    static auto* const registry = new LiveRegistry;
    return *registry;
}

void LiveRegistry::Add(const ZQCObject* object)
{
    const std::lock_guard lock(m_lock);
    // The counter is raised before use, so 0 stays free to mean "not registered"; an object added
    // twice keeps its first serial.
    m_serials.try_emplace(object, ++m_lastSerial);
}

void LiveRegistry::Remove(const ZQCObject* object)
{
    const std::lock_guard lock(m_lock);
    m_serials.erase(object);
}

LiveRef LiveRegistry::Find(const ZQCObject* object) const
{
    const std::lock_guard lock(m_lock);
    const auto found = m_serials.find(object);
    return {object, found != m_serials.end() ? found->second : 0};
}

bool LiveRegistry::IsAlive(LiveRef reference) const
{
    return reference.serial != 0 && Find(reference.object).serial == reference.serial;
}
