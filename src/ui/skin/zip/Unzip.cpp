/*
 * Turns archive records into entry descriptions, blocks of memory and files on disk. ZQCZipArchive
 * finds and checks the records, and a single ZQCZipEntryReader delivers the content. That reader
 * and its index survive between calls that fill a buffer, so an entry can be taken piece by piece;
 * looking up an entry or extracting one to a file drops them. One Open must have succeeded before
 * entries are asked for, since m_archive is used without a test.
 */
#include "ui/skin/zip/Unzip.h"

#include "platform/kernel/CodePage.h"
#include "platform/kernel/FileSystem.h"

namespace {

constexpr size_t kWriteSize = 16384;

/// How archives made on Unix mark a folder among the external attributes.
constexpr uint32_t kUnixFolder = 0x40000000;

// kNormal is set in each result, so test single bits and do not compare the whole value. For
// example, 0x40000000 gives 0x90, and 0x21 gives 0xA0 because bit 0x01 is not carried over.
uint32_t GetAttributes(const ZQCZipRecord& record)
{
    constexpr uint32_t kCarried =
        ZQCZipEntry::kHidden | ZQCZipEntry::kSystem | ZQCZipEntry::kFolder | ZQCZipEntry::kArchive;
    const uint32_t folder = record.externalAttributes & kUnixFolder ? ZQCZipEntry::kFolder : 0;
    return ZQCZipEntry::kNormal | folder | (record.externalAttributes & kCarried);
}

/// The path with backslashes, unless it is absolute or climbs.
std::optional<std::u16string> ConfinePath(std::u16string_view relativePath)
{
    std::u16string path(relativePath);
    std::ranges::replace(path, u'/', u'\\');
    const bool isAbsolute = path.starts_with(u'\\') || path.find(u':') == 1;
    // The added backslash lets a path that ends in two dots count as climbing: "a\.." is searched
    // as "a\..\". A folder name that merely ends in two dots is refused as well.
    const bool climbs = (path + u'\\').find(u"..\\") != std::u16string::npos;
    if (isAbsolute || climbs) return std::nullopt;
    return path;
}

} // namespace

ZQCUnzip::ZQCUnzip(std::u16string_view root) : m_root(root)
{
    // Paths are formed by plain appending to the root, so it has to end in a backslash.
    if (!m_root.ends_with(u'\\')) m_root += u'\\';
}

bool ZQCUnzip::Open(std::u16string_view path)
{
    // The file and its view are kept in members because the archive's records and data point into
    // the mapped bytes.
    return m_file.Open(path, FileDisposition::OpenExisting, FileAccess::Read, FileShare::Read) &&
           Open(m_file);
}

bool ZQCUnzip::Open(const File& file)
{
    return m_view.Map(file) && Open(m_view.View());
}

bool ZQCUnzip::Open(ByteView bytes)
{
    m_archive = ZQCZipArchive::Open(bytes);
    return m_archive.has_value();
}

std::optional<ZQCZipEntry> ZQCUnzip::GetItem(int index)
{
    // Even a lookup that finds nothing ends a reading in progress.
    CloseEntry();
    const ZQCZipRecord* record = m_archive->GetRecord(index);
    if (!record || !m_archive->CheckLocalHeader(*record)) return std::nullopt;
    return ZQCZipEntry{index, AnsiToWide(record->name), GetAttributes(*record), record->compressedSize,
                       record->uncompressedSize};
}

std::optional<ZQCZipEntry> ZQCUnzip::FindItem(std::u16string_view name, bool ignoreCase)
{
    // A name that is not found becomes index -1, for which GetRecord gives null and GetItem
    // nothing.
    return GetItem(m_archive->LocateEntry(WideToAnsi(name), ignoreCase).value_or(-1));
}

std::optional<Bytes> ZQCUnzip::ReadItem(std::u16string_view name, size_t maxSize)
{
    const std::optional<ZQCZipEntry> entry = FindItem(name);
    // The limit is tested before memory is allocated for the size that the directory claims.
    if (!entry || entry->uncompressedSize > maxSize) return std::nullopt;
    Bytes content(entry->uncompressedSize);
    // One call is enough: the buffer holds the whole entry, so that read also judges the checksum.
    // It returns More for an entry with content and Ok for an empty one, hence the test for
    // failure alone.
    if (Unzip(entry->index, content) == ZipResult::ReadFailed) return std::nullopt;
    return content;
}

ZipResult ZQCUnzip::Unzip(int index, std::span<std::byte> buffer)
{
    if (!m_archive->GetRecord(index)) return ZipResult::BadArgument;
    if (index != m_readerIndex && !OpenEntry(index)) return ZipResult::ReadFailed;

    // With a buffer of 16384 bytes, an entry of 40000 gives More for 16384, 16384 and 7232 bytes,
    // then Ok. An empty buffer also reads 0 bytes and so ends the reading.
    const std::optional<size_t> count = m_reader->Read(buffer);
    if (count.value_or(0) > 0) return ZipResult::More;
    CloseEntry();
    return count ? ZipResult::Ok : ZipResult::ReadFailed;
}

ZipResult ZQCUnzip::Unzip(int index, File& file)
{
    const ZQCZipRecord* record = m_archive->GetRecord(index);
    if (!record) return ZipResult::BadArgument;
    if (GetAttributes(*record) & ZQCZipEntry::kFolder) return ZipResult::Ok;
    if (!OpenEntry(index)) return ZipResult::WriteFailed;

    Bytes buffer(kWriteSize);
    std::optional<size_t> count = m_reader->Read(buffer);
    while (count.value_or(0) > 0 && file.Write(ByteView(buffer).first(*count)))
        count = m_reader->Read(buffer);
    CloseEntry();
    // The loop stops at 0 when the entry is complete, at nothing when it is damaged, and at a
    // positive count when the write failed. An empty optional differs from 0 too, so this one test
    // catches both failures.
    if (count != 0) return ZipResult::WriteFailed;
    file.SetTime(ZQCZipEntry::kTime);
    return ZipResult::Ok;
}

ZipResult ZQCUnzip::Unzip(int index, std::u16string_view relativePath)
{
    const ZQCZipRecord* record = m_archive->GetRecord(index);
    if (!record) return ZipResult::BadArgument;
    const bool isFolder = GetAttributes(*record) & ZQCZipEntry::kFolder;
    // For a folder, relativePath is ignored, and the added backslash makes EnsureDirectory create
    // the last part of the name too. The conditional gives a view of a temporary string, which
    // lives until ConfinePath has made its copy.
    const std::optional<std::u16string> path =
        ConfinePath(isFolder ? AnsiToWide(record->name) + u'\\' : relativePath);
    if (!path) return ZipResult::BadArgument;

    EnsureDirectory(*path);
    if (isFolder) return ZipResult::Ok;
    File file;
    if (!file.Open(m_root + *path, FileDisposition::CreateAlways, FileAccess::Write, FileShare::None))
        return ZipResult::CannotCreate;
    return Unzip(index, file);
}

// The index must be valid, as both callers have checked. m_readerIndex is set last, so after a
// failure it stays -1 and matches no entry.
bool ZQCUnzip::OpenEntry(int index)
{
    CloseEntry();
    const ZQCZipRecord& record = *m_archive->GetRecord(index);
    const std::optional<ByteView> data = m_archive->CheckLocalHeader(record);
    if (!data) return false;
    m_reader.emplace(record, *data);
    m_readerIndex = index;
    return true;
}

void ZQCUnzip::CloseEntry()
{
    m_reader.reset();
    m_readerIndex = -1;
}

/// Makes every folder that ends at a backslash of the path.
void ZQCUnzip::EnsureDirectory(std::u16string_view relativePath) const
{
    // For "skins\blue\a.bmp" this makes "skins" and then "skins\blue", parents first. Results are
    // not looked at, so a folder that already exists does not stop the loop.
    for (size_t end = 0; end < relativePath.size(); ++end)
        if (relativePath[end] == u'\\') CreateDirectory(m_root + std::u16string(relativePath.substr(0, end)));
}
