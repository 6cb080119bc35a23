#include "net/Url.h"

#include "foundation/Format.h"
#include "foundation/Text.h"
#include "platform/kernel/InternetUrl.h"
#include "platform/kernel/Utf16.h"

#include <charconv>

namespace {

constexpr std::string_view kHttp = "http://";
constexpr std::string_view kHttps = "https://";

bool IsBlankOrControl(char byte)
{
    return static_cast<unsigned char>(byte) <= ' ' || byte == '\x7F';
}

std::optional<uint16_t> ParsePort(std::string_view text)
{
    if (text.empty()) return ZQCUrl::kDefaultPort;
    uint16_t port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return port == 0 ? ZQCUrl::kDefaultPort : port;
}

/// A request line holds printable ASCII alone. A server reads an escaped byte as the byte itself.
std::string ToRequestPath(std::string_view text)
{
    std::string path = text.starts_with('/') ? "" : "/";
    for (const char byte : text.substr(0, text.find('#'))) {
        if (IsBlankOrControl(byte) || static_cast<unsigned char>(byte) > '~')
            path += PercentEscapeByte(byte);
        else
            path += byte;
    }
    return path;
}

/// One unit for each byte, so that an address in any encoding comes back as it was.
std::u16string WidenBytes(std::string_view text)
{
    std::u16string wide;
    for (const char byte : text)
        wide += static_cast<unsigned char>(byte);
    return wide;
}

std::string ToRequestCharacter(std::u16string_view character)
{
    if (character.front() == u'\0') return PercentEscapeByte('\0');
    if (std::string ansi = WideToAnsi(character); AnsiToWide(ansi) == character) return ansi;

    std::string escapes;
    for (const char byte : WideToUtf8(character))
        escapes += PercentEscapeByte(byte);
    return escapes;
}

} // namespace

std::optional<ZQCUrl> ZQCUrl::Parse(std::string_view text)
{
    ZQCUrl url;
    url.secure = IsStartsWithNoCase(text, kHttps);
    if (url.secure)
        text.remove_prefix(kHttps.size());
    else if (IsStartsWithNoCase(text, kHttp))
        text.remove_prefix(kHttp.size());

    std::string_view authority = text.substr(0, text.find_first_of("/?#"));
    const std::string_view rest = text.substr(authority.size());
    const bool isOtherScheme = authority.ends_with(':') && rest.starts_with("//");
    if (isOtherScheme) return std::nullopt;

    if (const size_t at = authority.rfind('@'); at != authority.npos) authority.remove_prefix(at + 1);
    const size_t colon = authority.find(':');
    const auto port = ParsePort(colon == authority.npos ? "" : authority.substr(colon + 1));
    url.host = authority.substr(0, colon);
    if (!port || url.host.empty() || std::ranges::any_of(url.host, IsBlankOrControl)) return std::nullopt;

    url.port = *port;
    url.path = ToRequestPath(rest);
    return url;
}

std::optional<ZQCUrl> ZQCUrl::Parse(std::u16string_view text)
{
    return Parse(ToRequestAddress(text));
}

std::optional<std::string> ZQCUrl::Resolve(std::string_view reference) const
{
    const std::string base = std::string(secure ? kHttps : kHttp) + Authority() + path;
    const std::u16string wide = InternetCombineUrl(WidenBytes(base), WidenBytes(reference));
    std::string address(wide.begin(), wide.end());
    if (!IsStartsWithNoCase(address, kHttp) && !IsStartsWithNoCase(address, kHttps)) return std::nullopt;
    return address;
}

std::string ZQCUrl::Authority() const
{
    return port == kDefaultPort ? host : Format("%s:%d", host, port);
}

std::string ToRequestAddress(std::u16string_view address)
{
    std::string text;
    text.reserve(address.size());
    while (!address.empty()) {
        // The code page keeps these as they are, and most addresses hold nothing else.
        if (const char16_t unit = address.front(); unit != u'\0' && unit < 0x80) {
            text += static_cast<char>(unit);
            address.remove_prefix(1);
            continue;
        }
        const size_t length = DecodeUtf16(address).length;
        text += ToRequestCharacter(address.substr(0, length));
        address.remove_prefix(length);
    }
    return text;
}
