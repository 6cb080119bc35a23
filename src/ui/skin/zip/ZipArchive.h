#pragma once

#include "platform/Types.h"

#include <optional>

class ByteReader;

enum class ZipMethod : uint16_t { Stored = 0, Deflated = 8 };

/// What the central directory says about one entry.
struct ZQCZipRecord {
    std::string_view name; ///< In the ANSI code page.
    ZipMethod method = ZipMethod::Stored;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint32_t externalAttributes = 0;
    uint32_t localHeaderOffset = 0;
};

/// The directory of a single-disk zip archive. The bytes stay the caller's and are not trusted.
class ZQCZipArchive {
public:
    /// Other data may precede the archive. A damaged directory yields the records before the damage.
    static std::optional<ZQCZipArchive> Open(ByteView bytes);

    /// Null for an index out of range.
    const ZQCZipRecord* GetRecord(int index) const;

    /// The index of the first entry of that name. Only ASCII letters have a case.
    std::optional<int> LocateEntry(std::string_view name, bool ignoreCase) const;

    /// The entry's data as stored, if its local header agrees with the directory and its method is known.
    std::optional<ByteView> CheckLocalHeader(const ZQCZipRecord& record) const;

private:
    explicit ZQCZipArchive(ByteView bytes) : m_bytes(bytes) {}

    static std::optional<size_t> FindEndRecord(ByteView bytes);
    static std::optional<ZQCZipRecord> ReadRecord(ByteReader& directory);

    /// From where the archive's own offsets count.
    ByteView m_bytes;
    std::vector<ZQCZipRecord> m_records;
};
