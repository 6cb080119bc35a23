#include "document/RequestRecords.h"

#include "document/compiled/PageInfo.h"
#include "foundation/Format.h"
#include "platform/kernel/CodePage.h"

namespace {

Bytes MakeTextRecord(RecordType type, std::u16string_view text)
{
    ZQCRequestRecordList records;
    records.AppendText(type, Format(u"%s\r\n", text));
    return records.Serialize();
}

} // namespace

void ZQCRequestRecordList::Append(RecordType type, ByteView bytes)
{
    m_records.I32(static_cast<int32_t>(type));
    m_records.U32(static_cast<uint32_t>(bytes.size()));
    m_records.Append(bytes);
}

void ZQCRequestRecordList::AppendText(RecordType type, std::u16string_view text)
{
    Append(type, AsBytes(WideToUtf8(text)));
}

void ZQCRequestRecordList::AppendHeaders(std::u16string_view cookies, std::u16string_view referer)
{
    std::u16string lines;
    if (!cookies.empty()) lines += Format(u"Cookie: %s\r\n", cookies);
    if (!referer.empty()) lines += Format(u"Referer: %s\r\n", referer);
    if (!lines.empty()) AppendText(RecordType::Headers, lines);
}

void ZQCRequestRecordList::AppendPageParams(std::span<const ItemPageParam> params)
{
    ByteWriter entries;
    for (const ItemPageParam& param : params) {
        if (param.kind == ZQCParamInfo::kReturnedType) WriteIdValue(entries, param.id, param.value);
    }
    if (entries.Size() > 0) Append(RecordType::PageParams, entries.View());
}

void WriteIdValue(ByteWriter& entries, int id, std::u16string_view value)
{
    entries.I32(id);
    entries.Text(WideToUtf8(value));
    entries.U8(0);
}

Bytes MakePageRequest(const RequestOrigin& origin, std::u16string_view command, std::u16string_view referer)
{
    ZQCRequestRecordList records;
    records.AppendText(RecordType::Page, Format(u"%s\r\n%s\r\n", origin.page.ToString(true), command));
    records.AppendHeaders(origin.cookies, referer);
    records.AppendPageParams(origin.params);
    return records.Serialize();
}

Bytes MakeTextRecord5(std::u16string_view address)
{
    return MakeTextRecord(RecordType::LargePicture, address);
}

Bytes MakeTextRecord6(std::u16string_view address)
{
    return MakeTextRecord(RecordType::SecurityCode, address);
}
