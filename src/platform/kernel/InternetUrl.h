#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// scheme://userName:password@hostName:port/urlPath?extraInfo
struct UrlComponents {
    std::u16string scheme;
    std::u16string userName;
    std::u16string password;
    std::u16string hostName;
    uint16_t port = 0;        ///< When the address names none: that of http, https or ftp, else 0.
    std::u16string urlPath;   ///< From its "/"; may be empty.
    std::u16string extraInfo; ///< From the "?" or "#" on.
};

enum class UrlEscapes {
    Keep,
    /// In the path and the extra information, as ANSI text. Escapes of control characters and of bytes
    /// that are no such text stay.
    Decode
};

/// Nothing for a text without a scheme or with a bad port.
std::optional<UrlComponents> InternetCrackUrl(std::u16string_view url, UrlEscapes escapes = UrlEscapes::Keep);

/// Resolves a reference against a base as RFC 3986 says, encoding and decoding nothing. A base
/// without a scheme leaves the reference as it is.
std::u16string InternetCombineUrl(std::u16string_view base, std::u16string_view relative);

/// "%XX".
inline constexpr size_t kEscapeLength = 3;

/// The bytes of the escapes with which the text begins.
std::string ReadEscapeRun(std::u16string_view text);
