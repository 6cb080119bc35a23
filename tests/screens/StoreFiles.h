#pragma once

// Spelling out the bytes of a store's file.

#include <cstdint>
#include <string>

inline std::string U32(uint32_t value)
{
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}

inline std::string Utf16(std::u16string_view text)
{
    std::string bytes;
    for (const char16_t unit : text)
        bytes += {static_cast<char>(unit), static_cast<char>(unit >> 8)};
    return bytes;
}

/// With its count of bytes.
inline std::string Sized(std::u16string_view text)
{
    return U32(2 * text.size()) + Utf16(text);
}

/// With its count of code units.
inline std::string Counted(std::u16string_view text)
{
    return U32(text.size()) + Utf16(text);
}
