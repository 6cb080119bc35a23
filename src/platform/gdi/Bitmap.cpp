/*
 * Allocates zeroed pixels for a bitmap and moves bitmaps so that the source ends up empty.
 */
#include "platform/gdi/Bitmap.h"

#include <utility>

Bitmap::Bitmap(SIZE size)
{
    if (size.cx <= 0 || size.cy <= 0) return;
    m_size = size;
    // Widened before multiplying, so that a large area does not overflow int.
    m_pixels.resize(static_cast<size_t>(size.cx) * size.cy);
}

Bitmap::Bitmap(Bitmap&& other) noexcept
{
    *this = std::move(other);
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept
{
    // The source's size is reset along with its pixels, so its Bounds contain no point to read.
    m_size = std::exchange(other.m_size, {});
    m_pixels = std::exchange(other.m_pixels, {});
    m_texts = std::exchange(other.m_texts, {});
    return *this;
}
