/*
 * Locates the central directory through the end record and reads it into records, whose names are
 * views of the caller's bytes. A record is only the directory's claim; CheckLocalHeader holds it
 * against the header in front of the data before giving that data out. Fields are read in their
 * order in the archive, so each Skip must cover exactly the fields it passes over. Failed is asked
 * after a run of reads, and values from that run count only if it is false.
 */
#include "ui/skin/zip/ZipArchive.h"

#include "foundation/ByteReader.h"
#include "platform/kernel/Ascii.h"

namespace {

constexpr std::string_view kEndSignature = "PK\5\6";
constexpr std::string_view kRecordSignature = "PK\1\2";
constexpr std::string_view kLocalSignature = "PK\3\4";

// A comment of varying length may follow the end record, so the record is searched for in this
// last stretch of the bytes.
constexpr size_t kEndRecordSearchLength = 65535;
constexpr size_t kMaxNameLength = 255;

/// The checksum and the sizes follow the data, and the local header has none.
constexpr uint16_t kFlagDataDescriptor = 1 << 3;

} // namespace

std::optional<ZQCZipArchive> ZQCZipArchive::Open(ByteView bytes)
{
    const std::optional<size_t> endPosition = FindEndRecord(bytes);
    if (!endPosition) return std::nullopt;

    ByteReader end(bytes.subspan(*endPosition + kEndSignature.size()));
    const uint16_t disk = end.U16();
    const uint16_t directoryDisk = end.U16();
    const uint16_t entriesOnDisk = end.U16();
    const uint16_t entries = end.U16();
    // The sizes are widened to 64 bits so that their sum cannot wrap. In 32 bits, an offset of
    // 0xFFFFFFFF and a size of 2 would add up to 1 and pass the test below.
    const uint64_t directorySize = end.U32();
    const uint64_t directoryOffset = end.U32();
    end.Skip(2); // Comment length.
    if (end.Failed() || disk != 0 || directoryDisk != 0 || entriesOnDisk != entries) return std::nullopt;
    if (directoryOffset + directorySize > *endPosition) return std::nullopt;

    // The directory is taken to end where the end record starts, which shows how much other data
    // comes first. With the end record at 1500, a size of 200 and an offset of 1000, the archive
    // starts at 300. The test above keeps this difference from going below zero.
    ZQCZipArchive archive(bytes.subspan(*endPosition - directorySize - directoryOffset));
    ByteReader directory(archive.m_bytes.subspan(directoryOffset, directorySize));
    while (archive.m_records.size() < entries) {
        const std::optional<ZQCZipRecord> record = ReadRecord(directory);
        if (!record) break;
        archive.m_records.push_back(*record);
    }
    return archive;
}

std::optional<size_t> ZQCZipArchive::FindEndRecord(ByteView bytes)
{
    const ByteView tail = bytes.last(std::min(bytes.size(), kEndRecordSearchLength));
    // The last match is taken, since the same four bytes may occur earlier, within an entry's
    // data.
    const size_t position = AsText(tail).rfind(kEndSignature);
    if (position == std::string_view::npos) return std::nullopt;
    // Turns a position in the tail into one in all the bytes: of 100000 bytes the tail starts at
    // 34465, so position 65513 there is 99978 here.
    return bytes.size() - tail.size() + position;
}

std::optional<ZQCZipRecord> ZQCZipArchive::ReadRecord(ByteReader& directory)
{
    if (directory.Text(kRecordSignature.size()) != kRecordSignature) return std::nullopt;

    ZQCZipRecord record;
    directory.Skip(6); // Two versions and the flags.
    record.method = static_cast<ZipMethod>(directory.U16());
    directory.Skip(4); // Time and date.
    record.crc = directory.U32();
    record.compressedSize = directory.U32();
    record.uncompressedSize = directory.U32();
    const size_t nameLength = directory.U16();
    const size_t extraLength = directory.U16();
    const size_t commentLength = directory.U16();
    directory.Skip(4); // Disk and internal attributes.
    record.externalAttributes = directory.U32();
    record.localHeaderOffset = directory.U32();
    record.name = directory.Text(nameLength);
    // Passing over both variable parts leaves the reader at the signature of the next record.
    directory.Skip(extraLength + commentLength);
    if (directory.Failed()) return std::nullopt;
    return record;
}

const ZQCZipRecord* ZQCZipArchive::GetRecord(int index) const
{
    // The pointer stays good as long as the archive, because the records do not change once Open
    // has returned.
    return index >= 0 && index < Count(m_records) ? &m_records[index] : nullptr;
}

std::optional<int> ZQCZipArchive::LocateEntry(std::string_view name, bool ignoreCase) const
{
    if (name.size() > kMaxNameLength) return std::nullopt;
    for (int index = 0; index < Count(m_records); ++index) {
        const std::string_view candidate = m_records[index].name;
        // Names are compared with their folders and with the archive's own separators, so "a\b"
        // does not find "a/b".
        if (ignoreCase ? EqualsNoCase(candidate, name) : candidate == name) return index;
    }
    return std::nullopt;
}

std::optional<ByteView> ZQCZipArchive::CheckLocalHeader(const ZQCZipRecord& record) const
{
    if (record.method != ZipMethod::Stored && record.method != ZipMethod::Deflated) return std::nullopt;

    ByteReader header(m_bytes);
    header.Skip(record.localHeaderOffset);
    if (header.Text(kLocalSignature.size()) != kLocalSignature) return std::nullopt;
    header.Skip(2); // Version.
    const uint16_t flags = header.U16();
    const auto method = static_cast<ZipMethod>(header.U16());
    header.Skip(4); // Time and date.
    const uint32_t crc = header.U32();
    const uint32_t compressedSize = header.U32();
    const uint32_t uncompressedSize = header.U32();
    const size_t nameLength = header.U16();
    const size_t extraLength = header.U16();
    // The local extra field may differ in length from the directory's, so the start of the data is
    // worked out from the local lengths.
    header.Skip(nameLength + extraLength);
    // The directory's size is used, because the local one may be missing when a data descriptor
    // follows the data.
    const ByteView data = header.Take(record.compressedSize);
    // Of the name, only the length is compared.
    if (header.Failed() || method != record.method || nameLength != record.name.size()) return std::nullopt;

    const bool sumsAgree = crc == record.crc && compressedSize == record.compressedSize &&
                           uncompressedSize == record.uncompressedSize;
    // With bit 3 of the flags set, a local checksum of 0 is accepted and the record's values
    // count; without it, any difference in the three refuses the entry.
    if (!sumsAgree && !(flags & kFlagDataDescriptor)) return std::nullopt;
    return data;
}
