#include "foundation/Url.h"

#include "foundation/DeviceInfo.h"
#include "foundation/Format.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Text.h"
#include "foundation/UrlParts.h"
#include "platform/kernel/Ascii.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/DeviceConfig.h"
#include "platform/kernel/Utf16.h"

namespace {

bool NeedsEscape(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte > 'z' || g_strUrlEscapeChars.find(c) != std::string_view::npos;
}

bool IsAsciiByte(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}

/// Chinese characters take three bytes in UTF-8, so such a run gives a known number of characters.
std::optional<std::u16string> DecodeAsChineseUtf8(std::string_view run)
{
    const size_t asciiBytes = std::ranges::count_if(run, IsAsciiByte);
    std::u16string text = Utf8ToWide(run);
    if (text.size() != (run.size() + 2 * asciiBytes) / 3) return std::nullopt;
    return text;
}

/// Nothing for a character that the code page lacks.
std::optional<std::string> EncodeInCodePage(std::u16string_view character)
{
    if (character.front() < 0x80) return std::string(1, static_cast<char>(character.front()));
    std::string ansi = WideToAnsi(character);
    if (AnsiToWide(ansi) != character) return std::nullopt;
    return ansi;
}

std::string MakeCharacterReference(std::u16string_view character)
{
    return Format("&#%u;", static_cast<uint32_t>(DecodeUtf16(character).codePoint));
}

/// The bytes of the code page's character at the start of `bytes`: a lead byte and its trail, or one byte.
size_t GetAnsiCharacterLength(std::string_view bytes)
{
    const auto lead = static_cast<unsigned char>(bytes[0]);
    return lead >= 0x81 && lead <= 0xFE && bytes.size() > 1 ? 2 : 1;
}

enum class AddressPart { Path, Query, Fragment };

/// A query is read in the page's charset, whatever the part before it is read in.
std::string EncodeAddressCharacter(std::u16string_view character, UrlCharset charset, AddressPart part)
{
    if (charset == UrlCharset::Utf8) return WideToUtf8(character);
    std::optional<std::string> ansi = EncodeInCodePage(character);
    // GB18030 holds what the code page holds, but for the euro, which it writes in two bytes of its own.
    if (charset == UrlCharset::Gb18030 && (ansi || part == AddressPart::Query))
        return WideToGb18030(character);
    if (ansi) return *std::move(ansi);
    return part == AddressPart::Query ? MakeCharacterReference(character) : WideToUtf8(character);
}

/// Calls `take` with each character of the text, a surrogate pair as one.
template <typename Take>
void ForEachCharacter(std::u16string_view text, Take take)
{
    while (!text.empty()) {
        const size_t length = DecodeUtf16(text).length;
        take(text.substr(0, length));
        text.remove_prefix(length);
    }
}

bool IsUnsafeInFileName(char16_t c)
{
    return c < u' ' || c == u'\x7F' || c == u'\\' || c == u'"';
}

} // namespace

std::u16string UrlEncodeW(std::u16string_view text, std::string_view alsoEscaped)
{
    return AnsiToWide(UrlEncodeA(WideToAnsi(text), alsoEscaped));
}

std::string UrlEncodeA(std::string_view text, std::string_view alsoEscaped)
{
    std::string encoded;
    for (const char byte : text) {
        if (NeedsEscape(byte) || alsoEscaped.find(byte) != std::string_view::npos)
            encoded += PercentEscapeByte(byte);
        else
            encoded += byte;
    }
    return encoded;
}

std::string PercentDecode(std::string_view text)
{
    std::string decoded;
    for (size_t at = 0; at < text.size(); ++at) {
        const bool isEscape = text[at] == '%' && text.size() - at >= kEscapeLength &&
                              IsHexDigit(text[at + 1]) && IsHexDigit(text[at + 2]);
        if (!isEscape) {
            decoded += text[at];
            continue;
        }
        decoded += static_cast<char>(HexDigitValue(text[at + 1]) << 4 | HexDigitValue(text[at + 2]));
        at += kEscapeLength - 1;
    }
    return decoded;
}

std::u16string UrlDecodeW(std::u16string_view text, std::optional<UrlCharset> charset)
{
    if (charset == UrlCharset::Utf8) return Utf8ToWide(PercentDecode(WideToUtf8(text)));

    std::u16string decoded;
    // The second byte of an ANSI character may stand unescaped, so ASCII waits here with the escaped bytes. A
    // character beyond ASCII stands for itself, also where the code page lacks it.
    std::string ansi;
    const auto toWide = [&] {
        return charset == UrlCharset::Gb18030 ? Gb18030ToWide(ansi) : AnsiToWide(ansi);
    };
    const auto appendWide = [&](std::u16string_view wide) {
        decoded.append(toWide()).append(wide);
        ansi.clear();
    };

    while (!text.empty()) {
        const std::string run = ReadEscapeRun(text);
        if (run.empty() && text.front() < 0x80)
            ansi += static_cast<char>(text.front());
        else if (run.empty())
            appendWide(text.substr(0, 1));
        else if (const auto wide = charset ? std::nullopt : DecodeAsChineseUtf8(run);
                 wide && !std::ranges::all_of(run, IsAsciiByte))
            appendWide(*wide);
        else
            ansi += run;
        text.remove_prefix(std::max<size_t>(1, run.size() * kEscapeLength));
    }
    return decoded + toWide();
}

const char* GetCharsetName(UrlCharset charset)
{
    switch (charset) {
    case UrlCharset::Utf8: return "utf-8";
    case UrlCharset::Ansi: return "gbk";
    case UrlCharset::Gb18030: return "gb18030";
    }
    return "utf-8";
}

std::string EncodeInCharset(std::u16string_view text, UrlCharset charset)
{
    if (charset == UrlCharset::Utf8) return WideToUtf8(text);
    if (charset == UrlCharset::Gb18030) return WideToGb18030(text);
    // As every conversion, it ends before the first NUL.
    text = text.substr(0, text.find(u'\0'));
    std::string ansi = WideToAnsi(text);
    const std::u16string back = AnsiToWide(ansi);
    if (back == text) return ansi;

    // Each character became one of the code page's, or a "?" where the code page lacks it. Converting them
    // one at a time would take long for a long text.
    std::string encoded;
    std::string_view bytes = ansi;
    std::u16string_view read = back;
    ForEachCharacter(text, [&](std::u16string_view character) {
        const size_t byteLength = bytes.empty() ? 0 : GetAnsiCharacterLength(bytes);
        const size_t readLength = read.empty() ? 0 : DecodeUtf16(read).length;
        const bool isKept = readLength > 0 && read.substr(0, readLength) == character;
        encoded += isKept ? std::string(bytes.substr(0, byteLength)) : MakeCharacterReference(character);
        bytes.remove_prefix(byteLength);
        read.remove_prefix(readLength);
    });
    return encoded;
}

std::u16string EscapeAddressCharacters(std::u16string_view address, UrlCharset charset)
{
    std::u16string escaped;
    escaped.reserve(address.size());
    AddressPart part = AddressPart::Path;
    ForEachCharacter(address, [&](std::u16string_view character) {
        const char16_t unit = character.front();
        if (unit == u'#') part = AddressPart::Fragment;
        if (unit == u'?' && part == AddressPart::Path) part = AddressPart::Query;
        if (unit > u' ' && unit < 0x7F) {
            escaped += unit;
            return;
        }
        for (const char byte : UrlEncodeA(EncodeAddressCharacter(character, charset, part), "&#;"))
            escaped += static_cast<char16_t>(byte);
    });
    return escaped;
}

namespace {

/// The scheme is compared as ASCII, so a wide one is narrowed to that first.
bool HasOtherScheme(std::string_view address)
{
    // Blanks and control characters before the scheme do not hide it: a reader of addresses skips them.
    while (!address.empty() && static_cast<unsigned char>(address[0]) <= ' ')
        address.remove_prefix(1);
    const size_t colon = address.find(':');
    if (colon == address.npos || colon == 0 || !IsAsciiLetter(static_cast<unsigned char>(address[0])))
        return false;
    const std::string_view scheme = address.substr(0, colon);
    const auto isSchemeByte = [](char byte) {
        return IsAsciiLetter(static_cast<unsigned char>(byte)) ||
               IsAsciiDigit(static_cast<unsigned char>(byte)) || byte == '+' || byte == '-' || byte == '.';
    };
    if (!std::ranges::all_of(scheme, isSchemeByte)) return false;

    const std::string_view rest = address.substr(colon + 1);
    const size_t portEnd = std::min(rest.find_first_not_of("0123456789"), rest.size());
    const bool isHostName = scheme.find('.') != scheme.npos || EqualsNoCase(scheme, "localhost");
    // What may follow a port: the path, the query or the fragment.
    const bool isPortEnd = portEnd == rest.size() || rest.find_first_of("/?#", portEnd) == portEnd;
    const bool isPort = isHostName && portEnd > 0 && isPortEnd;
    return !isPort && !EqualsNoCase(scheme, "http") && !EqualsNoCase(scheme, "https");
}

} // namespace

bool IsOtherSchemeUrl(std::string_view address)
{
    return HasOtherScheme(address);
}

bool IsOtherSchemeUrl(std::u16string_view address)
{
    // Only ASCII can make a scheme: whatever follows the first other character makes none.
    const size_t end = std::ranges::find_if(address, [](char16_t c) { return c >= 0x80; }) - address.begin();
    std::string ascii(address.substr(0, end).begin(), address.substr(0, end).end());
    return HasOtherScheme(ascii);
}

bool IsWapHostUrl(std::u16string_view url)
{
    for (const std::u16string_view prefix : {u"wap.", u"3g.", u"http://3g.", u"http://wap."}) {
        if (IsStartsWithNoCase(url, prefix)) return true;
    }
    const auto messaging = DeviceConfig::Get().GetSection("portal").GetText("messaging_prefix");
    return messaging && IsStartsWithNoCase(url, Format(u"http://%s.", *messaging));
}

bool IsWapHostRequest(const ZQCUrlParts& parts)
{
    return IsWapHostUrl(parts.host);
}

bool IsGbzaUrl(std::u16string_view url)
{
    return url.substr(0, url.find(u'?')).ends_with(u".gbza");
}

bool IsGbzUrl(std::u16string_view url)
{
    constexpr std::u16string_view kExtension = u".gbz";
    return url.size() > kExtension.size() && url.ends_with(kExtension);
}

bool IsLocalHomePageUrl(std::u16string_view url)
{
    return url.ends_with(u"/qxhome.gbza") || url.ends_with(u"/lanpoindex.gbza") ||
           url.ends_with(u"/mowen.gbza");
}

std::u16string GetUrlFileName(std::u16string_view url, std::u16string_view extension)
{
    const size_t dot = url.rfind(u'.');
    if (extension.empty() || dot == url.npos || !url.substr(dot).starts_with(extension)) return {};
    const size_t start = url.rfind(u'/', dot) + 1;
    const std::u16string_view name = url.substr(start, dot + extension.size() - start);
    return std::ranges::any_of(name, IsUnsafeInFileName) ? std::u16string() : std::u16string(name);
}

void AppendTrackingParams(std::u16string& url)
{
    if (url.find(u'?') == url.npos)
        url += u'?';
    else if (!url.ends_with(u'?'))
        url += u'&';
    url += Format(u"uid=qx_%s&ua=%s&from=%s", GetDeviceId(IdOrder::Reversed), g_strUserAgent,
                  g_strFrom.empty() ? u"0" : g_strFrom);
}

void AppendTrackingParamsIfAny(std::u16string& url)
{
    if (!url.empty()) AppendTrackingParams(url);
}
