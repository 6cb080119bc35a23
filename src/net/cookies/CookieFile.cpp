#include "net/cookies/CookieFile.h"

#include "foundation/ByteReader.h"
#include "foundation/ByteWriter.h"

namespace {

constexpr uint32_t kHeaderSize = 24;
constexpr std::u16string_view kFileName = u"WebCookies.dat";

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

ZQCCookieFile::ZQCCookieFile() : m_file(kFileName)
{
    const Bytes content = m_file.Read();
    for (ByteReader reader(content); reader.Remaining() >= kHeaderSize;) {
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

bool ZQCCookieFile::Delete()
{
    return ZQCStoreFile(kFileName).Delete();
}

bool ZQCCookieFile::Save(std::vector<Record> records)
{
    ByteWriter writer;
    for (const Record& record : records)
        WriteRecord(writer, record);
    if (!m_file.Write(writer.View())) return false;
    m_records = std::move(records);
    return true;
}

size_t ZQCCookieFile::GetRecordBytes(const Record& record)
{
    return kHeaderSize + (record.host.size() + record.cookies.size()) * sizeof(char16_t);
}
