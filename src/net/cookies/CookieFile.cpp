#include "net/cookies/CookieFile.h"

#include "foundation/ByteReader.h"
#include "foundation/ByteWriter.h"
#include "foundation/Files.h"
#include "foundation/files/File.h"

namespace {

constexpr uint32_t kHeaderSize = 24;

std::u16string FilePath()
{
    return GetDataPath(u"WebCookies.dat");
}

std::optional<Bytes> ReadOrCreate()
{
    ZQCFile file;
    if (!file.Create(FilePath(), FileDisposition::OpenAlways, FileAccess::ReadWrite, FileShare::Read))
        return std::nullopt;
    const std::optional<uint64_t> size = file.GetSize();
    return size ? file.Read(*size) : std::nullopt;
}

std::u16string ReadText(ByteReader& reader, uint32_t size)
{
    const ByteView bytes = reader.Take(size);
    return ByteReader(bytes).Utf16(bytes.size() / sizeof(char16_t));
}

void WriteRecord(ByteWriter& writer, const ZQCCookieFile::Record& record)
{
    const auto hostSize = static_cast<uint32_t>(record.host.size() * sizeof(char16_t));
    const auto cookieSize = static_cast<uint32_t>(record.cookies.size() * sizeof(char16_t));
    writer.U32(kHeaderSize);
    writer.U32(kHeaderSize + hostSize + cookieSize);
    writer.U32(kHeaderSize);
    writer.U32(hostSize);
    writer.U32(kHeaderSize + hostSize);
    writer.U32(cookieSize);
    writer.Utf16(record.host);
    writer.Utf16(record.cookies);
}

} // namespace

ZQCCookieFile::ZQCCookieFile()
{
    const std::optional<Bytes> content = ReadOrCreate();
    m_readable = content.has_value();
    if (!content) return;

    for (ByteReader reader(*content); reader.Remaining() >= kHeaderSize;) {
        if (reader.U32() != kHeaderSize) return;

        // The texts follow the header directly, whatever the offsets say.
        const uint32_t recordSize = reader.U32();
        reader.Skip(sizeof(uint32_t));
        const uint32_t hostSize = reader.U32();
        reader.Skip(sizeof(uint32_t));
        const uint32_t cookieSize = reader.U32();
        if (recordSize <= kHeaderSize) continue;

        Record record{ReadText(reader, hostSize), ReadText(reader, cookieSize)};
        if (!reader.Failed()) m_records.push_back(std::move(record));
    }
}

void ZQCCookieFile::Delete()
{
    DeleteFile(FilePath());
}

std::optional<std::u16string> ZQCCookieFile::LoadRecord(std::u16string_view host) const
{
    if (!m_readable) return std::nullopt;
    const auto record = std::ranges::find(m_records, host, &Record::host);
    return record == m_records.end() ? u"" : record->cookies;
}

void ZQCCookieFile::SaveRecord(std::u16string_view host, std::u16string_view cookies)
{
    if (!m_readable) return;
    if (std::ranges::count(m_records, host, &Record::host) == 0)
        m_records.push_back({std::u16string(host), {}});

    ByteWriter writer;
    for (Record& record : m_records) {
        if (record.host == host) record.cookies = cookies;
        WriteRecord(writer, record);
    }
    ReplaceFile(FilePath(), writer.View());
}
