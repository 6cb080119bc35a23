#pragma once

#include "platform/Types.h"

#include <array>
#include <map>
#include <mutex>
#include <optional>

class File;

enum class CacheKind { Pages, HomePages };

/// Where an address's bytes lie in the data file.
struct ZQCCacheEntry {
    uint32_t m_nOffset = 0;
    uint32_t m_nLength = 0;
    uint32_t m_nTime = 0; ///< When they were stored, in seconds since 1970.
};

/// Pictures and pages read ahead, kept in Cache\. Each kind has a data file that is filled as a ring, and an
/// index into it by the MD5 of the address. Safe from any thread.
///
///     data file    u32 100, u32 next write offset, the records back to back
///     index file   u32 count; for each entry its key in UTF-16, u32 offset, u32 length, u32 time
class ZQCPageCache {
public:
    static constexpr uint32_t kRingSize = 0x200000;
    static constexpr uint32_t kMaxAgeSeconds = 43'200'000;

    static ZQCPageCache& GetInstance();

    /// Loads both indexes.
    ZQCPageCache();

    /// Nothing for an address that was never stored, is too old, or whose bytes are no longer there.
    std::optional<Bytes> Get(std::u16string_view address, CacheKind kind) const;
    /// The entry outlasts the run only once SaveIndex has been called.
    bool Put(std::u16string_view address, ByteView data, CacheKind kind);

    /// Whether anything was stored since the index was written.
    bool IsDirty(CacheKind kind) const;
    bool SaveIndex(CacheKind kind);
    /// Forgets the entries once their files are gone. False, and the entries kept, when a file is still
    /// there.
    bool DeleteFiles(CacheKind kind);

private:
    struct Ring {
        std::u16string m_strDataPath;
        std::u16string m_strIndexPath;
        std::map<std::u16string, ZQCCacheEntry> m_mapEntries;
        bool m_fDirty = false;

        void LoadIndex();
        uint32_t MakeRoom(File& file, uint32_t length);
        void Forget(uint32_t from, uint32_t to);
    };

    mutable std::mutex m_lock;
    std::array<Ring, 2> m_rings;
};
