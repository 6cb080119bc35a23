/*
 * Turns download records into the bytes of the list file and back. A record is the id and two
 * sizes of 32 bits each, then the texts of kTexts, each behind its length. Both directions walk
 * kTexts, so its order is part of the format. No count is stored: records follow one another to
 * the end.
 */
#include "screens/downloads/DownloadRecord.h"

#include "foundation/ByteReader.h"
#include "foundation/ByteWriter.h"

#include <limits>

namespace {

/// In the file's order.
constexpr std::u16string ZQCDownloadRecord::*kTexts[] = {
    &ZQCDownloadRecord::url, &ZQCDownloadRecord::path, &ZQCDownloadRecord::cookie,
    &ZQCDownloadRecord::fileName, &ZQCDownloadRecord::extraText};

void WriteSize(ByteWriter& writer, uint64_t size)
{
    // Caps instead of wrapping: 5000000000 is stored as 4294967295, not as 705032704.
    writer.U32(static_cast<uint32_t>(std::min<uint64_t>(size, std::numeric_limits<uint32_t>::max())));
}

} // namespace

std::vector<ZQCDownloadRecord> ParseDownloadList(ByteView data)
{
    std::vector<ZQCDownloadRecord> records;
    for (ByteReader reader(data); !reader.AtEnd();) {
        // Braced initialisers are evaluated from left to right, so the reads keep the file's
        // order.
        ZQCDownloadRecord record{.id = reader.I32(), .total = reader.U32(), .received = reader.U32()};
        for (const auto text : kTexts)
            record.*text = reader.Utf16(reader.U32());
        if (!reader.Failed()) records.push_back(std::move(record));
    }
    return records;
}

Bytes BuildDownloadList(std::span<const ZQCDownloadRecord> records)
{
    ByteWriter writer;
    for (const ZQCDownloadRecord& record : records) {
        writer.I32(record.id);
        WriteSize(writer, record.total);
        WriteSize(writer, record.received);
        for (const auto text : kTexts) {
            WriteSize(writer, (record.*text).size());
            writer.Utf16(record.*text);
        }
    }
    return writer.Release();
}
