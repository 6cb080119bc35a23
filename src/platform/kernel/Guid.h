#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A 128-bit identifier; the bytes stand in the order in which its text shows them.
struct GUID {
    std::array<uint8_t, 16> bytes{};

    /// From "{8-4-4-4-12}" hexadecimal digits of either case.
    static std::optional<GUID> Parse(std::u16string_view text);

    /// With braces and upper-case digits.
    std::u16string ToString() const;

    bool IsNull() const { return *this == GUID{}; }
    bool operator==(const GUID&) const = default;
};
