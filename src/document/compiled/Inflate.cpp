#include "document/compiled/Inflate.h"

#include "platform/kernel/Thread.h"

#include <algorithm>
#include <limits>

#define ZLIB_CONST
#include <zlib.h>

namespace {

constexpr int kZlibOrGzipWindow = MAX_WBITS + 32;
constexpr size_t kFirstChunk = size_t{16} << 10;
/// The most unpacked before the thread looks whether it has been asked to stop.
constexpr size_t kStep = size_t{1} << 20;

} // namespace

std::optional<Bytes> InflateBuffer(ByteView source, size_t limit, size_t expected)
{
    if (source.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
    z_stream stream{};
    if (inflateInit2(&stream, kZlibOrGzipWindow) != Z_OK) return std::nullopt;
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> cleanup(&stream, inflateEnd);
    stream.next_in = reinterpret_cast<const Bytef*>(source.data());
    stream.avail_in = static_cast<uInt>(source.size());

    // The byte behind the limit is how a stream shows that it is too long. Past the first step the output
    // grows a step at a time, into the room set aside for it: a buffer that doubled would copy and clear tens
    // of megabytes at once, and keep a stop waiting as long.
    Bytes output;
    if (expected > 0) output.reserve(std::min(expected, limit) + 1);
    size_t filled = 0;
    int result = Z_OK;
    while (result == Z_OK && filled <= limit && !StopRequested()) {
        if (filled == output.size())
            output.resize(std::min(filled + std::clamp(filled, kFirstChunk, kStep), limit + 1));
        stream.next_out = reinterpret_cast<Bytef*>(output.data() + filled);
        stream.avail_out = static_cast<uInt>(std::min(output.size() - filled, kStep));
        result = inflate(&stream, Z_NO_FLUSH);
        filled = stream.total_out;
    }
    if (result != Z_STREAM_END || stream.total_out > limit) return std::nullopt;
    output.resize(stream.total_out);
    return output;
}

bool IsInflatedPast(ByteView source, size_t limit)
{
    if (source.size() > std::numeric_limits<uInt>::max()) return false;
    z_stream stream{};
    if (inflateInit2(&stream, kZlibOrGzipWindow) != Z_OK) return false;
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> cleanup(&stream, inflateEnd);
    stream.next_in = reinterpret_cast<const Bytef*>(source.data());
    stream.avail_in = static_cast<uInt>(source.size());

    Bytes output(kFirstChunk);
    int result = Z_OK;
    for (size_t step = 0; result == Z_OK && stream.total_out <= limit; step += output.size()) {
        if (step >= kStep) {
            if (StopRequested()) return false;
            step = 0;
        }
        stream.next_out = reinterpret_cast<Bytef*>(output.data());
        stream.avail_out = static_cast<uInt>(output.size());
        result = inflate(&stream, Z_NO_FLUSH);
    }
    return stream.total_out > limit;
}
