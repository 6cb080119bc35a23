#pragma once

#include "platform/gdi/TextRecord.h"

/// 0xAARRGGBB. Only AlphaBlit heeds the alpha, which is not premultiplied.
using Pixel = uint32_t;

inline constexpr Pixel kAlphaMask = 0xFF000000;
inline constexpr Pixel kColorMask = 0x00FFFFFF;

constexpr Pixel ToPixel(COLORREF color)
{
    return kAlphaMask | GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color);
}

constexpr COLORREF ToColor(Pixel pixel)
{
    return WebColor(pixel);
}

/// A picture in memory, top row first and without gaps between the rows. Any number of threads may
/// read it, or one may draw on it.
class Bitmap {
public:
    Bitmap() = default;

    /// Starts out black. A size without area gives an empty bitmap.
    explicit Bitmap(SIZE size);

    Bitmap(const Bitmap&) = default;
    Bitmap& operator=(const Bitmap&) = default;
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;

    bool IsEmpty() const { return m_pixels.empty(); }
    int Width() const { return m_size.cx; }
    int Height() const { return m_size.cy; }
    SIZE Size() const { return m_size; }
    RECT Bounds() const { return {0, 0, m_size.cx, m_size.cy}; }

    std::span<Pixel> Pixels() { return m_pixels; }
    std::span<const Pixel> Pixels() const { return m_pixels; }
    Pixel* Row(int y) { return m_pixels.data() + static_cast<ptrdiff_t>(y) * m_size.cx; }
    const Pixel* Row(int y) const { return m_pixels.data() + static_cast<ptrdiff_t>(y) * m_size.cx; }

    /// kNoColor outside the bitmap.
    COLORREF GetPixel(int x, int y) const { return Bounds().Contains(x, y) ? ToColor(Row(y)[x]) : kNoColor; }

    TextRecord& Texts() { return m_texts; }
    const TextRecord& Texts() const { return m_texts; }

private:
    SIZE m_size;
    std::vector<Pixel> m_pixels;
    TextRecord m_texts;
};
