/*
 * Collects bytes in one shared block under a mutex, and replaces the block rather than moving its
 * bytes, so that views handed out earlier stay valid.
 */
#include "net/BufferList.h"

SharedBytes ZQCBufferList::Snapshot() const
{
    const std::lock_guard lock(m_mutex);
    if (!m_block) return {};
    return {*m_block, m_block};
}

void ZQCBufferList::Reserve(size_t capacity)
{
    const std::lock_guard lock(m_mutex);
    if (!m_block || m_block->capacity() < capacity) Grow(capacity);
}

void ZQCBufferList::Append(ByteView bytes)
{
    const std::lock_guard lock(m_mutex);
    // With 100 bytes in a capacity of 128, adding 50 reserves max(150, 256) = 256.
    if (!m_block)
        Grow(bytes.size());
    else if (m_block->capacity() - m_block->size() < bytes.size())
        Grow(std::max(m_block->size() + bytes.size(), 2 * m_block->capacity()));
    m_block->insert(m_block->end(), bytes.begin(), bytes.end());
}

void ZQCBufferList::Clear()
{
    const std::lock_guard lock(m_mutex);
    m_block.reset();
}

// The caller holds m_mutex, which is not recursive.
void ZQCBufferList::Grow(size_t capacity)
{
    auto larger = std::make_shared<Bytes>();
    larger->reserve(capacity);
    if (m_block) larger->assign(m_block->begin(), m_block->end());
    m_block = std::move(larger);
}
