#pragma once

// The plain values and handles that the whole program speaks in.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class DeviceContext;
class Window;
using HDC = DeviceContext*;
using HWND = Window*;

// Bytes

using Bytes = std::vector<std::byte>;
using ByteView = std::span<const std::byte>;

inline ByteView AsBytes(std::string_view text)
{
    return std::as_bytes(std::span(text));
}

inline std::string_view AsText(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline Bytes ToBytes(ByteView bytes)
{
    return {bytes.begin(), bytes.end()};
}

/// The size of a container, for arithmetic with pixels and indexes that may be -1.
template <typename Container>
constexpr int Count(const Container& container)
{
    return static_cast<int>(std::size(container));
}

// Geometry

struct POINT {
    int x = 0;
    int y = 0;

    bool operator==(const POINT&) const = default;
};

struct SIZE {
    int cx = 0;
    int cy = 0;

    bool operator==(const SIZE&) const = default;
};

/// Covers its left and top edges but not its right and bottom ones.
struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr RECT At(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr SIZE Size() const { return {Width(), Height()}; }
    constexpr POINT Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    constexpr bool Intersects(const RECT& other) const { return !Intersection(other).IsEmpty(); }

    [[nodiscard]] constexpr RECT Offset(int dx, int dy) const
    {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }

    /// Grown on every side; negative amounts shrink it.
    [[nodiscard]] constexpr RECT Inflated(int dx, int dy) const
    {
        return {left - dx, top - dy, right + dx, bottom + dy};
    }

    /// All zeros when the two do not overlap.
    [[nodiscard]] constexpr RECT Intersection(const RECT& other) const
    {
        const RECT common{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                          std::min(bottom, other.bottom)};
        return common.IsEmpty() ? RECT{} : common;
    }

    /// The smallest rectangle around both; an empty one does not count.
    [[nodiscard]] constexpr RECT Union(const RECT& other) const
    {
        if (IsEmpty()) return other;
        if (other.IsEmpty()) return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    bool operator==(const RECT&) const = default;
};

// Colours

/// 0x00BBGGRR.
using COLORREF = uint32_t;

/// "Not set": the skin or the painter's default decides.
inline constexpr COLORREF kNoColor = 0xFFFFFFFF;

constexpr COLORREF RGB(uint8_t red, uint8_t green, uint8_t blue)
{
    return red | green << 8 | blue << 16;
}

constexpr uint8_t GetRValue(COLORREF color)
{
    return color & 0xFF;
}

constexpr uint8_t GetGValue(COLORREF color)
{
    return color >> 8 & 0xFF;
}

constexpr uint8_t GetBValue(COLORREF color)
{
    return color >> 16 & 0xFF;
}

/// A colour written the way of the web, 0xRRGGBB.
constexpr COLORREF WebColor(uint32_t rrggbb)
{
    return RGB(rrggbb >> 16 & 0xFF, rrggbb >> 8 & 0xFF, rrggbb & 0xFF);
}

inline constexpr COLORREF kBlack = WebColor(0x000000);
inline constexpr COLORREF kWhite = WebColor(0xFFFFFF);

// Message parameters

using UINT = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

/// Keeps alive what a message's parameters point to, until the message is handled or dropped.
using Payload = std::shared_ptr<const void>;

constexpr int LOWORD(uintptr_t value)
{
    return static_cast<int>(value & 0xFFFF);
}

constexpr int HIWORD(uintptr_t value)
{
    return static_cast<int>(value >> 16 & 0xFFFF);
}

constexpr LPARAM MAKELPARAM(int low, int high)
{
    return static_cast<LPARAM>(LOWORD(low)) | static_cast<LPARAM>(LOWORD(high)) << 16;
}

/// A pointer as a message parameter. Convert it to the receiver's type first: FromParam cannot.
template <typename T>
intptr_t ToParam(T* pointer)
{
    return reinterpret_cast<intptr_t>(pointer);
}

template <typename T>
T* FromParam(uintptr_t parameter)
{
    return reinterpret_cast<T*>(parameter); // NOLINT(performance-no-int-to-ptr): it was a pointer.
}
