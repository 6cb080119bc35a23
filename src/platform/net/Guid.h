#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Names a network of the connection manager. The bytes are in the order in which they are written.
struct GUID {
    std::array<uint8_t, 16> bytes{};

    bool IsNull() const { return *this == GUID{}; }
    bool operator==(const GUID&) const = default;
};

/// Reads "{436EF144-B4FB-4863-A041-8F905A62C572}", in either case.
std::optional<GUID> CLSIDFromString(std::u16string_view text);

/// In braces and capitals.
std::u16string StringFromGUID2(const GUID& guid);
