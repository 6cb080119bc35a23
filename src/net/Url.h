#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// An address as a request needs it, in the ANSI code page.
struct ZQCUrl {
    static constexpr uint16_t kDefaultPort = 80;

    /// Takes "http://", "https://" or no scheme. Nothing for another scheme, an empty host, a host with
    /// blanks or control bytes, or a port that is not one.
    static std::optional<ZQCUrl> Parse(std::string_view text);
    /// Of the address as ToRequestAddress gives it, which is how the client reads it.
    static std::optional<ZQCUrl> Parse(std::u16string_view text);

    /// Where a reference, such as a redirect's, leads from this address. Nothing unless that is an http or
    /// https address.
    std::optional<std::string> Resolve(std::string_view reference) const;

    /// The host, with the port unless that is the default one.
    std::string Authority() const;

    bool operator==(const ZQCUrl&) const = default;

    std::string host;
    /// With the query and without the fragment. Blanks, control bytes and bytes beyond ASCII are escaped.
    std::string path = "/";
    uint16_t port = kDefaultPort;
    /// Written with "https://". It is fetched in the clear all the same.
    bool secure = false;
};

/// The address in the ANSI code page. A character that the code page lacks is escaped as UTF-8: the usual "?"
/// in its place would end the host or the path.
std::string ToRequestAddress(std::u16string_view address);
