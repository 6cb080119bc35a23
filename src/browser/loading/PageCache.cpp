/*
 * Keeps downloaded bytes in two ring files of fixed size, one for each CacheKind, and finds them
 * through a map in memory from the MD5 of the address to offset, length and time. Put drops the
 * entries that lie where it is about to write, then writes; Get looks an entry up and reads its
 * bytes from the file. The map reaches the disk only through SaveIndex, and LoadIndex brings it
 * back when the cache is constructed. One mutex covers both rings and their files.
 */
#include "browser/loading/PageCache.h"

#include "foundation/ByteReader.h"
#include "foundation/ByteWriter.h"
#include "foundation/Files.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Md5.h"
#include "foundation/Time.h"
#include "platform/kernel/File.h"
#include "platform/kernel/FileSystem.h"

#include <algorithm>

namespace {

constexpr uint32_t kMagic = 100;
constexpr uint32_t kRingStart = 8;
constexpr uint32_t kRingEnd = kRingStart + ZQCPageCache::kRingSize;
constexpr size_t kKeyLength = 32;

size_t IndexOf(CacheKind kind)
{
    return static_cast<size_t>(kind);
}

uint32_t Now()
{
    return static_cast<uint32_t>(ZQCTime::GetCurrentTime());
}

/// Of a file that has just been opened. Nothing when its header is missing or damaged.
std::optional<uint32_t> ReadNextOffset(File& file)
{
    const std::optional<Bytes> header = file.Read(kRingStart);
    if (!header) return std::nullopt;

    ByteReader reader(*header);
    const uint32_t magic = reader.U32();
    const uint32_t next = reader.U32();
    // A write offset past the end of the file counts as damage. One equal to the size is valid:
    // the next record then extends the file.
    const uint64_t limit = std::min<uint64_t>(file.GetSize().value_or(0), kRingEnd);
    if (magic != kMagic || next < kRingStart || next > limit) return std::nullopt;
    return next;
}

bool WriteHeader(File& file, uint32_t nextOffset)
{
    ByteWriter header;
    header.U32(kMagic);
    header.U32(nextOffset);
    return file.Seek(0) && file.Write(header.View());
}

bool IsInsideRing(const ZQCCacheEntry& entry)
{
    // Summed in 64 bits: in 32, offset 4,294,967,290 with length 10 would wrap to 4 and pass.
    // Forget relies on this check when it adds in 32 bits.
    return entry.m_nOffset >= kRingStart && uint64_t{entry.m_nOffset} + entry.m_nLength <= kRingEnd;
}

} // namespace

ZQCPageCache& ZQCPageCache::GetInstance()
{
    static ZQCPageCache instance;
    return instance;
}

ZQCPageCache::ZQCPageCache()
{
    const std::u16string folder = GetAppDirectory() + u"Cache\\";
    for (size_t kind = 0; kind < m_rings.size(); ++kind) {
        m_rings[kind].m_strDataPath = folder + std::u16string(g_strCacheDataFiles[kind]);
        m_rings[kind].m_strIndexPath = folder + std::u16string(g_strCacheIndexFiles[kind]);
        m_rings[kind].LoadIndex();
    }
}

std::optional<Bytes> ZQCPageCache::Get(std::u16string_view address, CacheKind kind) const
{
    const std::u16string key = Md5HexW(address);
    // Held until the bytes are read, or a Put on another thread could overwrite the record after
    // it was looked up.
    const std::scoped_lock lock(m_lock);
    const Ring& ring = m_rings[IndexOf(kind)];
    const auto found = ring.m_mapEntries.find(key);
    if (found == ring.m_mapEntries.end()) return std::nullopt;

    // The difference is unsigned, so a time in the future is too old as well.
    const ZQCCacheEntry& entry = found->second;
    if (Now() - entry.m_nTime > kMaxAgeSeconds) return std::nullopt;

    File file;
    if (!file.Open(ring.m_strDataPath, FileDisposition::OpenExisting, FileAccess::Read, FileShare::Read) ||
        !ReadNextOffset(file) || !file.Seek(entry.m_nOffset))
        return std::nullopt;
    return file.Read(entry.m_nLength);
}

bool ZQCPageCache::Put(std::u16string_view address, ByteView data, CacheKind kind)
{
    if (address.empty() || data.empty() || data.size() > kRingSize) return false;
    const auto length = static_cast<uint32_t>(data.size());

    const std::scoped_lock lock(m_lock);
    Ring& ring = m_rings[IndexOf(kind)];
    CreateDirectories(ring.m_strDataPath);
    File file;
    if (!file.Open(ring.m_strDataPath, FileDisposition::OpenAlways, FileAccess::ReadWrite, FileShare::None))
        return false;

    // The overwritten entries are forgotten before any byte changes, and the new one is added only
    // after data and header are written, so a failed write leaves no entry for half a record.
    // Storing an address again replaces its entry; the old bytes lie unused until overwritten.
    const uint32_t offset = ring.MakeRoom(file, length);
    if (!file.Seek(offset) || !file.Write(data) || !WriteHeader(file, offset + length)) return false;
    ring.m_mapEntries[Md5HexW(address)] = {offset, length, Now()};
    ring.m_fDirty = true;
    return true;
}

bool ZQCPageCache::IsDirty(CacheKind kind) const
{
    const std::scoped_lock lock(m_lock);
    return m_rings[IndexOf(kind)].m_fDirty;
}

bool ZQCPageCache::SaveIndex(CacheKind kind)
{
    const std::scoped_lock lock(m_lock);
    Ring& ring = m_rings[IndexOf(kind)];
    ByteWriter index;
    index.U32(static_cast<uint32_t>(ring.m_mapEntries.size()));
    for (const auto& [key, entry] : ring.m_mapEntries) {
        index.Utf16(key);
        index.U32(entry.m_nOffset);
        index.U32(entry.m_nLength);
        index.U32(entry.m_nTime);
    }

    ring.m_fDirty = false;
    if (SaveBuffer(ring.m_strIndexPath, index.View())) return true;
    // Without a matching index the data is of no use to the next run. In this run Get then finds
    // no file, and the next Put finds no header and forgets the entries left in the map.
    DeleteFile(ring.m_strDataPath);
    return false;
}

bool ZQCPageCache::DeleteFiles(CacheKind kind)
{
    const std::scoped_lock lock(m_lock);
    Ring& ring = m_rings[IndexOf(kind)];
    // Without its data an index points at nothing, so the entries go with the data file.
    const bool isDataGone = DeleteFileIfThere(ring.m_strDataPath);
    const bool isIndexGone = DeleteFileIfThere(ring.m_strIndexPath);
    if (isDataGone) {
        ring.m_mapEntries.clear();
        ring.m_fDirty = false;
    }
    return isDataGone && isIndexGone;
}

void ZQCPageCache::Ring::LoadIndex()
{
    const std::optional<Bytes> index = GetFileData(m_strIndexPath);
    if (!index) {
        DeleteFile(m_strDataPath);
        return;
    }

    ByteReader reader(*index);
    for (uint32_t left = reader.U32(); left > 0; --left) {
        const std::u16string key = reader.Utf16(kKeyLength);
        // Braces evaluate from left to right, which keeps the three reads in file order: offset,
        // length, time.
        const ZQCCacheEntry entry{reader.U32(), reader.U32(), reader.U32()};
        if (reader.Failed()) break;
        if (IsInsideRing(entry)) m_mapEntries[key] = entry;
    }
}

/// Chooses where the next record goes, and forgets those that it is going to overwrite.
uint32_t ZQCPageCache::Ring::MakeRoom(File& file, uint32_t length)
{
    const std::optional<uint32_t> next = ReadNextOffset(file);
    if (!next) Forget(kRingStart, kRingEnd);

    // A record is not split across the end. With next at 2,097,000, one of 500 bytes would end at
    // 2,097,500, past kRingEnd at 2,097,160, so it goes to 8 and the entries that touch 8 to 508
    // are forgotten.
    const uint32_t offset = next && *next + length <= kRingEnd ? *next : kRingStart;
    Forget(offset, offset + length);
    return offset;
}

void ZQCPageCache::Ring::Forget(uint32_t from, uint32_t to)
{
    const size_t forgotten = std::erase_if(m_mapEntries, [&](const auto& item) {
        const ZQCCacheEntry& entry = item.second;
        // Both ranges exclude their end: for 8 to 508, a record at 508 stays, and one of 10 bytes
        // at 500 goes.
        return entry.m_nOffset < to && entry.m_nOffset + entry.m_nLength > from;
    });
    if (forgotten == 0) return;

    // The saved index still lists them. Should the run end before the next is saved, none is better.
    DeleteFile(m_strIndexPath);
    m_fDirty = true;
}
