#include "browser/loading/Answer.h"

#include "document/compiled/Inflate.h"
#include "foundation/Charset.h"
#include "foundation/Format.h"
#include "foundation/HeaderParameter.h"
#include "foundation/Text.h"
#include "foundation/Wbxml.h"
#include "net/Http.h"
#include "platform/kernel/Ascii.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Thread.h"

#include <algorithm>
#include <string_view>

namespace {

/// Leaves room for blank lines before it.
constexpr size_t kMaxDeclarationEnd = 1024;
/// The most of the code page or GB18030 converted before the thread looks whether it has been asked to stop.
constexpr size_t kConversionPiece = size_t{1} << 20;

/// Up to the end of the first tag, where an XML declaration ends.
std::string_view GetFirstTag(std::string_view markup)
{
    return markup.substr(0, std::min(markup.find('>'), kMaxDeclarationEnd));
}

/// Where the XML declaration stands, if the first tag is one: from its "<?xml" to its end.
std::optional<std::pair<size_t, size_t>> FindDeclaration(std::string_view markup)
{
    const std::string_view head = GetFirstTag(markup);
    const size_t start = head.find("<?xml");
    if (start == head.npos || head.size() == markup.size() || head.back() != '?') return std::nullopt;
    return std::pair{start, head.size() + 1};
}

/// What the XML declaration says, if the first tag is one.
std::string_view FindDeclaredEncoding(std::string_view markup)
{
    const std::string_view head = GetFirstTag(markup);
    const size_t declaration = head.find("<?xml");
    if (declaration == head.npos) return {};
    constexpr std::string_view kName = "encoding";
    const size_t name = StrStrNoCaseA(head.substr(declaration), kName);
    if (name == head.npos) return {};

    std::string_view value = head.substr(declaration + name + kName.size());
    value.remove_prefix(std::min(value.find_first_not_of(" \t\r\n=\"'"), value.size()));
    return value.substr(0, value.find_first_of(" \t\r\n\"'?"));
}

/// The markup with `declaration` in place of its own, or before it when it has none.
Bytes Redeclare(std::string_view markup, std::string_view declaration)
{
    const auto [start, end] = FindDeclaration(markup).value_or(std::pair{size_t{0}, size_t{0}});
    std::string text(markup.substr(0, start));
    text += declaration;
    text += markup.substr(end);
    return ToBytes(AsBytes(text));
}

std::string GetCharset(std::string_view contentType)
{
    std::string charset = FindHeaderParameter(contentType, "charset").value_or("");
    std::erase(charset, '\'');
    return charset;
}

MarkupEncoding ToMarkupEncoding(Charset charset)
{
    switch (charset) {
    case Charset::Utf8: return MarkupEncoding::Utf8;
    case Charset::CodePage: return MarkupEncoding::CodePage;
    case Charset::Gb18030: return MarkupEncoding::Gb18030;
    case Charset::Latin1: return MarkupEncoding::Latin1;
    case Charset::Utf16: return MarkupEncoding::Declared;
    }
    return MarkupEncoding::Utf8;
}

/// Nothing for a name that the browser does not know, which says no more than none.
std::optional<MarkupEncoding> ReadEncodingName(std::string_view name)
{
    const std::optional<Charset> charset = ReadCharsetName(name);
    return charset ? std::optional(ToMarkupEncoding(*charset)) : std::nullopt;
}

/// Of markup that declares itself in the charset so named.
UrlCharset GetDeclaredAnswerCharset(std::string_view name)
{
    return GetAnswerCharset(ReadEncodingName(name).value_or(MarkupEncoding::Utf8));
}

size_t CountAscii(std::string_view bytes)
{
    const auto first =
        std::ranges::find_if(bytes, [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
    return static_cast<size_t>(first - bytes.begin());
}

bool HasUtf16Mark(std::string_view markup)
{
    return markup.starts_with("\xFE\xFF") || markup.starts_with("\xFF\xFE");
}

std::u16string LegacyToWide(std::string_view text, MarkupEncoding encoding)
{
    return encoding == MarkupEncoding::Gb18030 ? Gb18030ToWide(text)
                                               : AnsiToWide(text, kReplacementCharacter);
}

/// Of the code page, or of GB18030.
size_t GetWholeLegacyLength(std::string_view text, MarkupEncoding encoding)
{
    return encoding == MarkupEncoding::Gb18030 ? GetWholeGb18030Length(text) : GetWholeAnsiLength(text);
}

/// The end of a piece that is about `kConversionPiece` long and cuts no character in half.
size_t FindConversionCut(std::string_view text, MarkupEncoding encoding)
{
    if (text.size() <= kConversionPiece) return text.size();
    if (const size_t whole = GetWholeLegacyLength(text.substr(0, kConversionPiece), encoding); whole > 0)
        return whole;
    // Not one byte of it shows where a character ends: the piece goes on, to twice its length or to the end.
    const size_t end = GetWholeLegacyLength(text.substr(0, kConversionPiece * 2), encoding);
    return end > 0 ? end : text.size();
}

/// From the code page or GB18030. A NUL stays, as it does in UTF-8. Nothing once the calling thread is asked
/// to stop.
std::optional<Bytes> LegacyToUtf8(std::string_view text, MarkupEncoding encoding)
{
    Bytes utf8;
    utf8.reserve(text.size() + text.size() / 2);
    const auto append = [&utf8, encoding](std::string_view piece) {
        const std::string converted = WideToUtf8(LegacyToWide(piece, encoding));
        utf8.insert(utf8.end(), AsBytes(converted).begin(), AsBytes(converted).end());
    };
    while (!text.empty()) {
        if (StopRequested()) return std::nullopt;
        std::string_view piece = text.substr(0, FindConversionCut(text, encoding));
        text.remove_prefix(piece.size());
        for (size_t nul = piece.find('\0'); nul != piece.npos; nul = piece.find('\0')) {
            append(piece.substr(0, nul));
            utf8.push_back(std::byte{0});
            piece.remove_prefix(nul + 1);
        }
        append(piece);
    }
    return utf8;
}

/// Nothing when it is ASCII, which stands as it is.
std::optional<Bytes> Latin1ToUtf8(std::string_view text)
{
    if (CountAscii(text) == text.size()) return std::nullopt;
    Bytes utf8;
    utf8.reserve(text.size() * 2);
    for (const char byte : text) {
        const auto unit = static_cast<unsigned char>(byte);
        if (unit < 0x80) {
            utf8.push_back(std::byte{unit});
            continue;
        }
        utf8.push_back(std::byte{static_cast<unsigned char>(0xC0 | unit >> 6)});
        utf8.push_back(std::byte{static_cast<unsigned char>(0x80 | (unit & 0x3F))});
    }
    return utf8;
}

/// Read by its bytes: UTF-8, or else `legacy`.
MarkupEncoding GuessMarkupEncoding(std::string_view markup, bool isWhole, MarkupEncoding legacy)
{
    const std::optional<bool> isUtf8 = IsMeantAsUtf8(markup, isWhole);
    if (!isUtf8) return MarkupEncoding::Unsure;
    return *isUtf8 ? MarkupEncoding::Utf8 : legacy;
}

} // namespace

bool IsCodePageEncoding(MarkupEncoding encoding)
{
    return encoding == MarkupEncoding::CodePage || encoding == MarkupEncoding::Gb18030;
}

UrlCharset GetAnswerCharset(MarkupEncoding encoding)
{
    if (encoding == MarkupEncoding::CodePage) return UrlCharset::Ansi;
    return encoding == MarkupEncoding::Gb18030 ? UrlCharset::Gb18030 : UrlCharset::Utf8;
}

Answer Answer::ReadFrom(const ZQCHttp& http)
{
    return {.contentType = http.GetResponseHeader("Content-Type").value_or(""),
            .isGzip = EqualsNoCase(http.GetResponseHeader("Content-Encoding").value_or(""), "gzip"),
            .body = http.m_Body.Snapshot()};
}

/// The header counts before the declaration, and the declaration before the bytes. A gateway that has
/// converted a Chinese page leaves the declaration as it was, so a page that names the code page only there,
/// or names nothing, may be in either: the bytes tell.
std::optional<MarkupEncoding> Answer::FindEncoding(std::string_view markup, bool isWhole, size_t ascii) const
{
    const std::string_view head = markup.substr(0, kMaxDeclarationEnd);
    const bool isHeadKnown = isWhole || head.size() == kMaxDeclarationEnd || head.find('>') != head.npos;
    if (!isHeadKnown) return std::nullopt;
    if (HasUtf16Mark(markup)) return MarkupEncoding::Declared;

    if (const std::optional<MarkupEncoding> named = ReadEncodingName(GetCharset(contentType))) return *named;
    const std::optional<MarkupEncoding> declared = ReadEncodingName(FindDeclaredEncoding(head));
    if (declared && !IsCodePageEncoding(*declared)) return *declared;
    const std::string_view rest = markup.substr(std::min(ascii, markup.size()));
    return GuessMarkupEncoding(rest, isWhole, declared.value_or(MarkupEncoding::CodePage));
}

std::optional<Bytes> Answer::Unpack() const
{
    return isGzip ? InflateBuffer(body.bytes) : ToBytes(body.bytes);
}

std::optional<WholeMarkup> Answer::DecodeMarkup() const
{
    std::optional<Bytes> text = Unpack();
    if (text && GetClass() == MIME_WMLZ) text = UncompressBuffer(*text);
    if (!text) return std::nullopt;

    // The converter passes the deck's strings on as they came, in the character set that the deck names.
    // Some servers give this type to plain text, which is read as any markup is.
    std::optional<MarkupEncoding> known;
    if (GetClass() == MIME_WMLC) {
        if (const std::optional<std::string> xml = WbxmlToXml(*text)) {
            known = ToMarkupEncoding(GetWbxmlCharset(*text));
            text = ToBytes(AsBytes(*xml));
        }
    }

    const std::string_view markup = AsText(*text);
    const MarkupEncoding encoding = known ? *known : *FindEncoding(markup, true);
    DecodedMarkup decoded = DecodeMarkupPiece(markup, encoding, true);
    if (decoded.taken < markup.size()) return std::nullopt;
    Bytes utf8 = decoded.text ? std::move(*decoded.text) : std::move(*text);
    if (encoding != MarkupEncoding::Declared) {
        if (std::optional<Bytes> declared = DeclareUtf8(AsText(utf8))) utf8 = std::move(*declared);
    }
    return WholeMarkup{std::move(utf8), GetAnswerCharset(encoding)};
}

std::optional<Bytes> DeclareUtf8(std::string_view start)
{
    const std::string_view declared = FindDeclaredEncoding(start);
    if (declared.empty() || ReadEncodingName(declared) == MarkupEncoding::Utf8 || !FindDeclaration(start))
        return std::nullopt;
    return Redeclare(start, R"(<?xml version="1.0" encoding="utf-8"?>)");
}

Bytes ToCachedMarkup(WholeMarkup markup)
{
    const std::string_view text = AsText(markup.text);
    if (GetDeclaredAnswerCharset(FindDeclaredEncoding(text)) == markup.answerCharset)
        return std::move(markup.text);

    // The header named the code page, or the bytes told it, where the declaration said nothing of it; or the
    // header named another that the declaration is to give way to.
    return Redeclare(text,
                     Format(R"(<?xml version="1.0" encoding="%s"?>)", GetCharsetName(markup.answerCharset)));
}

WholeMarkup FromCachedMarkup(Bytes text)
{
    const UrlCharset charset = GetDeclaredAnswerCharset(FindDeclaredEncoding(AsText(text)));
    return WholeMarkup{std::move(text), charset};
}

DecodedMarkup DecodeMarkupPiece(std::string_view bytes, MarkupEncoding encoding, bool isLast, size_t passed)
{
    switch (encoding) {
    case MarkupEncoding::Declared: return {.taken = bytes.size()};
    case MarkupEncoding::Unsure:
        // ASCII reads the same in each.
        if (!isLast) return {.taken = CountAscii(bytes)};
        [[fallthrough]];
    case MarkupEncoding::Utf8: {
        const std::string_view whole = isLast ? bytes : bytes.substr(0, GetWholeUtf8Length(bytes));
        if (IsUtf8(whole)) return {.taken = whole.size()};
        return {.taken = whole.size(), .text = ToBytes(AsBytes(RepairUtf8(whole)))};
    }
    case MarkupEncoding::Latin1: return {.taken = bytes.size(), .text = Latin1ToUtf8(bytes)};
    case MarkupEncoding::CodePage:
    case MarkupEncoding::Gb18030: {
        passed = std::min(passed, bytes.size());
        const size_t end = GetWholeLegacyLength(bytes.substr(passed), encoding);
        const std::string_view whole = isLast ? bytes : bytes.substr(0, end > 0 ? passed + end : 0);
        std::optional<Bytes> text = LegacyToUtf8(whole, encoding);
        if (!text) return {};
        return {.taken = whole.size(), .text = std::move(text)};
    }
    }
    return {};
}
