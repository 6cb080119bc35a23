#include "platform/kernel/InternetUrl.h"

#include "platform/kernel/Ascii.h"
#include "platform/kernel/CodePage.h"

namespace {

using Text = std::u16string_view;

/// The five parts of RFC 3986, each with its delimiter, so that an empty one is a missing one.
struct Reference {
    Text scheme;    ///< "http:"
    Text authority; ///< "//host"
    Text path;
    Text query;    ///< "?a=1"
    Text fragment; ///< "#top"
};

Text Take(Text& text, size_t count)
{
    const Text taken = text.substr(0, count);
    text.remove_prefix(taken.size());
    return taken;
}

bool IsSchemeCharacter(char16_t c)
{
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == u'+' || c == u'-' || c == u'.';
}

Text WithoutBlanksAround(Text text)
{
    while (!text.empty() && text.front() <= u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() <= u' ')
        text.remove_suffix(1);
    return text;
}

Reference Split(Text url)
{
    url = WithoutBlanksAround(url);
    Reference parts;
    const size_t colon = url.find(u':');
    if (colon != Text::npos && IsAsciiLetter(url.front()) &&
        std::ranges::all_of(url.substr(0, colon), IsSchemeCharacter))
        parts.scheme = Take(url, colon + 1);
    if (url.starts_with(u"//")) parts.authority = Take(url, url.find_first_of(u"/?#", 2));
    parts.path = Take(url, url.find_first_of(u"?#"));
    parts.query = Take(url, url.find(u'#'));
    parts.fragment = url;
    return parts;
}

std::u16string Join(const Reference& parts)
{
    return std::u16string(parts.scheme)
        .append(parts.authority)
        .append(parts.path)
        .append(parts.query)
        .append(parts.fragment);
}

std::u16string RemoveDotSegments(Text path)
{
    if (!path.starts_with(u'/')) return std::u16string(path);

    std::u16string out;
    while (!path.empty()) {
        const Text segment = Take(path, path.find(u'/', 1));
        if (segment == u"/.." && !out.empty()) out.resize(out.rfind(u'/'));
        if (segment != u"/.." && segment != u"/.")
            out += segment;
        else if (path.empty())
            out += u'/';
    }
    return out;
}

std::u16string MergePaths(const Reference& base, Text relative)
{
    if (relative.starts_with(u'/')) return std::u16string(relative);
    const Text folder = base.path.empty() ? u"/" : base.path.substr(0, base.path.rfind(u'/') + 1);
    return std::u16string(folder).append(relative);
}

uint16_t DefaultPort(Text scheme)
{
    if (EqualsNoCase(scheme, u"http")) return 80;
    if (EqualsNoCase(scheme, u"https")) return 443;
    return EqualsNoCase(scheme, u"ftp") ? 21 : 0;
}

std::optional<uint16_t> ParsePort(Text digits)
{
    int port = 0;
    for (const char16_t digit : digits) {
        port = port * 10 + HexDigitValue(digit);
        if (!IsAsciiDigit(digit) || port > UINT16_MAX) return std::nullopt;
    }
    return static_cast<uint16_t>(port);
}

bool ReadAuthority(Text authority, UrlComponents& components)
{
    if (const size_t at = authority.rfind(u'@'); at != Text::npos) {
        Text userInfo = Take(authority, at + 1).substr(0, at);
        components.userName = Take(userInfo, userInfo.find(u':'));
        Take(userInfo, 1);
        components.password = userInfo;
    }
    // The colons of a bracketed address are not the port's.
    const size_t bracket = authority.starts_with(u'[') ? authority.find(u']') : 0;
    components.hostName = Take(authority, authority.find(u':', bracket));
    Take(authority, 1);

    const std::optional<uint16_t> port =
        authority.empty() ? DefaultPort(components.scheme) : ParsePort(authority);
    components.port = port.value_or(0);
    return port.has_value();
}

std::u16string DecodeEscapes(Text text)
{
    std::u16string out;
    while (!text.empty()) {
        const std::string bytes = ReadEscapeRun(text);
        if (bytes.empty()) {
            out += Take(text, 1);
            continue;
        }
        const Text escapes = Take(text, bytes.size() * kEscapeLength);
        const std::u16string decoded = AnsiToWide(bytes);
        const bool isText = WideToAnsi(decoded) == bytes &&
                            std::ranges::none_of(decoded, [](char16_t c) { return c < u' '; });
        out += isText ? Text(decoded) : escapes;
    }
    return out;
}

} // namespace

std::optional<UrlComponents> InternetCrackUrl(std::u16string_view url, UrlEscapes escapes)
{
    const Reference parts = Split(url);
    if (parts.scheme.empty()) return std::nullopt;

    UrlComponents components;
    components.scheme = parts.scheme.substr(0, parts.scheme.size() - 1);
    if (!parts.authority.empty() && !ReadAuthority(parts.authority.substr(2), components))
        return std::nullopt;
    components.urlPath = parts.path;
    components.extraInfo = std::u16string(parts.query).append(parts.fragment);
    if (escapes == UrlEscapes::Decode) {
        components.urlPath = DecodeEscapes(components.urlPath);
        components.extraInfo = DecodeEscapes(components.extraInfo);
    }
    return components;
}

std::u16string InternetCombineUrl(std::u16string_view base, std::u16string_view relative)
{
    const Reference from = Split(base);
    if (from.scheme.empty()) return std::u16string(relative);

    Reference target = Split(relative);
    std::u16string path(target.path);
    if (target.scheme.empty() && target.authority.empty()) {
        target.authority = from.authority;
        if (target.path.empty() && target.query.empty()) target.query = from.query;
        path = target.path.empty() ? std::u16string(from.path) : MergePaths(from, target.path);
    }
    if (target.scheme.empty()) target.scheme = from.scheme;
    path = RemoveDotSegments(path);
    target.path = path;
    return Join(target);
}

std::string ReadEscapeRun(std::u16string_view text)
{
    std::string bytes;
    while (text.size() >= kEscapeLength && text[0] == u'%' && IsHexDigit(text[1]) && IsHexDigit(text[2])) {
        bytes += static_cast<char>(HexDigitValue(text[1]) << 4 | HexDigitValue(text[2]));
        text.remove_prefix(kEscapeLength);
    }
    return bytes;
}
