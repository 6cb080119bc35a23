#pragma once

#include "platform/Types.h"

#include <mutex>

/// Bytes that stay as they are for as long as this value, or a copy of it, lives. Cheap to copy.
struct SharedBytes {
    ByteView bytes;
    Payload owner;
};

/// A body that one thread receives while others read it. It is contiguous at all times, and neither growing
/// nor clearing it disturbs a snapshot.
class ZQCBufferList {
public:
    /// What has arrived so far, from the first byte, without copying. Keep the result in a variable
    /// while its bytes are read.
    SharedBytes Snapshot() const;

    /// Makes room, so that appending up to this total moves nothing.
    void Reserve(size_t capacity);
    void Append(ByteView bytes);
    void Clear();

private:
    void Grow(size_t capacity);

    mutable std::mutex m_mutex;
    /// Only ever appended to within its capacity; a larger block takes its place.
    std::shared_ptr<Bytes> m_block;
};
