#pragma once

#include "platform/Types.h"

#include <optional>

/// No compressed page or body may unpack to more than this.
inline constexpr size_t kMaxInflatedSize = size_t{64} << 20;

/// Unpacks a whole zlib or gzip stream. Nothing when it is damaged, cut short or longer than `limit`, or when
/// the calling thread is asked to stop meanwhile. Room for `expected` bytes, as a page states its length, is
/// set aside at once.
std::optional<Bytes> InflateBuffer(ByteView source, size_t limit = kMaxInflatedSize, size_t expected = 0);

/// Whether the stream unpacks to more than `limit`, damaged or not after that. It keeps only a little of the
/// output at a time. False also when the calling thread is asked to stop meanwhile.
bool IsInflatedPast(ByteView source, size_t limit = kMaxInflatedSize);
