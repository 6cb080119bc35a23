#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>

class ZQCObject;

/// One life of an object. A new object at an old address has another serial.
struct LiveRef {
    const ZQCObject* object = nullptr;
    uint64_t serial = 0;
};

/// The objects that may still be called. Safe from any thread; its lock is the last one taken.
class LiveRegistry {
public:
    static LiveRegistry& Get();

    void Add(const ZQCObject* object);
    void Remove(const ZQCObject* object);

    /// A reference that is never alive when the object is not registered now.
    LiveRef Find(const ZQCObject* object) const;
    bool IsAlive(LiveRef reference) const;

private:
    mutable std::mutex m_lock;
    std::unordered_map<const ZQCObject*, uint64_t> m_serials;
    uint64_t m_lastSerial = 0;
};
