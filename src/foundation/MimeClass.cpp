#include "foundation/MimeClass.h"

#include "foundation/ByteReader.h"
#include "foundation/Text.h"
#include "platform/kernel/Thread.h"

#include <algorithm>
#include <memory>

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
/// The most unpacked before the thread looks whether it has been asked to stop.
constexpr uint64_t kInflateStep = uint64_t{1} << 20;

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
    z_stream inflater{};
    if (inflateInit(&inflater) != Z_OK) return std::nullopt;
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> cleanup(&inflater, inflateEnd);
    inflater.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(stream.data()));
    inflater.avail_in = static_cast<uInt>(stream.size());
    int result = Z_OK;
    while (result == Z_OK && !StopRequested()) {
        inflater.next_out = reinterpret_cast<Bytef*>(text.data() + inflater.total_out);
        inflater.avail_out =
            static_cast<uInt>(std::min<uint64_t>(text.size() - inflater.total_out, kInflateStep));
        result = inflate(&inflater, Z_NO_FLUSH);
    }
    if (result != Z_STREAM_END || inflater.total_out > length) return std::nullopt;
    text.resize(inflater.total_out);
    return text;
}
