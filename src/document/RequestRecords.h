#pragma once

// The bodies of requests to the portal's content servers; see docs/formats.md.

#include "foundation/ByteWriter.h"
#include "foundation/UrlParts.h"
#include "ui/ItemData.h"

enum class RecordType : int32_t {
    Page = 1,
    Headers = 2,
    Form = 4,
    LargePicture = 5,
    SecurityCode = 6,
    Action = 7,
    LongText = 21,
    FileName = 23,
    FileData = 24,
    ValuesById = 25,
    PageParams = 26,
    FileById = 27,
    ValuesByName = 30,
};

/// The page from which a request is made. Any part may be empty.
struct RequestOrigin {
    ZQCUrlParts page{};
    std::u16string cookies{};
    std::vector<ItemPageParam> params{}; ///< Its frame's.
};

/// A request body in the making.
class ZQCRequestRecordList {
public:
    void Append(RecordType type, ByteView bytes);
    /// In UTF-8.
    void AppendText(RecordType type, std::u16string_view text);
    /// These two append nothing when there is nothing to say.
    void AppendHeaders(std::u16string_view cookies, std::u16string_view referer = {});
    void AppendPageParams(std::span<const ItemPageParam> params);

    /// Hands over the records.
    Bytes Serialize() { return m_records.Release(); }

private:
    ByteWriter m_records;
};

/// One entry of the records that list values by id.
void WriteIdValue(ByteWriter& entries, int id, std::u16string_view value);

/// Asks for a page by its address, or by a server command in braces.
Bytes MakePageRequest(const RequestOrigin& origin, std::u16string_view command,
                      std::u16string_view referer = {});

/// Asks for the picture at the address in its full size.
Bytes MakeTextRecord5(std::u16string_view address);

/// Asks for the security code at the address.
Bytes MakeTextRecord6(std::u16string_view address);
