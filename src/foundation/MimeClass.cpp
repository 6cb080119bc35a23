#include "foundation/MimeClass.h"

#include "foundation/ByteReader.h"
#include "foundation/Text.h"

#include <zlib.h>

namespace {

struct ContentType {
    std::string_view prefix;
    ZQCMimeClass kind;
};

/// The first match decides, so "text/vnd.wap.wml" stands behind the types that begin with it.
constexpr ContentType kContentTypes[] = {
    {"image/gif", MIME_IMAGE},
    {"image/jpeg", MIME_IMAGE},
    {"image/jpg", MIME_IMAGE},
    {"image/png", MIME_IMAGE},
    {"image/bmp", MIME_IMAGE},
    {"image/x-bmp", MIME_IMAGE},
    {"image/tiff", MIME_IMAGE},
    {"application/x-jpg", MIME_IMAGE},
    {"application/x-png", MIME_IMAGE},
    {"application/x-tif", MIME_IMAGE},
    {"application/x-bmp", MIME_IMAGE},
    {"image/vnd.wap.wbmp", MIME_IMAGE},
    {"text/html", MIME_HTML},
    {"application/xhtml+xml", MIME_HTML},
    {"application/vnd.wap.xhtml+xml", MIME_HTML},
    {"application/vnd.wap.wmlc", MIME_WMLC},
    {"text/vnd.wap.wmls", MIME_WMLC},
    {"application/vnd.wap.wmlsc", MIME_WMLC},
    {"text/vnd.wap.wmlz", MIME_WMLZ},
    {"text/vnd.wap.wml", MIME_WML},
    {"application/zq-gbz", MIME_GBZ},
};

/// No deflate stream grows by more than this.
constexpr uint64_t kMaxInflateRatio = 1032;
/// As much as a body may have that comes uncompressed.
constexpr uint64_t kMaxTextSize = uint64_t{64} << 20;

} // namespace

ZQCMimeClass GetMimeClass(std::string_view contentType)
{
    for (const ContentType& type : kContentTypes) {
        if (IsStartsWithNoCase(contentType, type.prefix)) return type.kind;
    }
    return MIME_OTHER;
}

std::optional<Bytes> UncompressBuffer(ByteView body)
{
    ByteReader reader(body);
    const uLongf length = reader.U32();
    const ByteView stream = reader.Take(reader.Remaining());
    if (stream.empty() || length > std::min(stream.size() * kMaxInflateRatio, kMaxTextSize))
        return std::nullopt;

    // With no room at all zlib would report success and drop a text of one byte.
    Bytes text(std::max<uLongf>(length, 1));
    uLongf produced = text.size();
    const int result = uncompress(reinterpret_cast<Bytef*>(text.data()), &produced,
                                  reinterpret_cast<const Bytef*>(stream.data()), stream.size());
    if (result != Z_OK || produced > length) return std::nullopt;
    text.resize(produced);
    return text;
}
