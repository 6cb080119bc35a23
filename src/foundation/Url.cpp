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

std::string EncodeCharacter(std::u16string_view character, UrlCharset charset)
{
    if (charset == UrlCharset::Ansi) {
        if (std::string ansi = WideToAnsi(character); AnsiToWide(ansi) == character) return ansi;
    }
    return WideToUtf8(character);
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
    if (charset == UrlCharset::Ansi) return AnsiToWide(PercentDecode(WideToAnsi(text)));

    std::u16string decoded;
    // The second byte of an ANSI character may stand unescaped, so ASCII waits here with the escaped bytes.
    std::string ansi;
    const auto appendWide = [&](std::u16string_view wide) {
        decoded.append(AnsiToWide(ansi)).append(wide);
        ansi.clear();
    };

    while (!text.empty()) {
        const std::string run = ReadEscapeRun(text);
        if (run.empty() && text.front() < 0x80)
            ansi += static_cast<char>(text.front());
        else if (run.empty())
            appendWide(text.substr(0, 1));
        else if (const auto wide = DecodeAsChineseUtf8(run); wide && !std::ranges::all_of(run, IsAsciiByte))
            appendWide(*wide);
        else
            ansi += run;
        text.remove_prefix(std::max<size_t>(1, run.size() * kEscapeLength));
    }
    return decoded + AnsiToWide(ansi);
}

std::u16string EscapeAddressCharacters(std::u16string_view address, UrlCharset charset)
{
    std::u16string escaped;
    escaped.reserve(address.size());
    while (!address.empty()) {
        const size_t length = DecodeUtf16(address).length;
        const std::u16string_view character = address.substr(0, length);
        address.remove_prefix(length);
        if (const char16_t unit = character.front(); unit > u' ' && unit < 0x7F) {
            escaped += unit;
            continue;
        }
        for (const char byte : EncodeCharacter(character, charset)) {
            for (const char digit : PercentEscapeByte(byte))
                escaped += static_cast<char16_t>(digit);
        }
    }
    return escaped;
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
