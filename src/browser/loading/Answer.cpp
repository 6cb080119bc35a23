#include "browser/loading/Answer.h"

#include "document/compiled/Inflate.h"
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
/// The most of the code page converted before the thread looks whether it has been asked to stop.
constexpr size_t kConversionPiece = size_t{1} << 20;

/// What the XML declaration says, if the first tag is one.
std::string_view FindDeclaredEncoding(std::string_view markup)
{
    const std::string_view head = markup.substr(0, std::min(markup.find('>'), kMaxDeclarationEnd));
    const size_t declaration = head.find("<?xml");
    if (declaration == head.npos) return {};
    constexpr std::string_view kName = "encoding";
    const size_t name = StrStrNoCaseA(head.substr(declaration), kName);
    if (name == head.npos) return {};

    std::string_view value = head.substr(declaration + name + kName.size());
    value.remove_prefix(std::min(value.find_first_not_of(" \t\r\n=\"'"), value.size()));
    return value.substr(0, value.find_first_of(" \t\r\n\"'?"));
}

std::string GetCharset(std::string_view contentType)
{
    std::string charset = FindHeaderParameter(contentType, "charset").value_or("");
    std::erase(charset, '\'');
    return charset;
}

bool IsCodePageName(std::string_view name)
{
    return EqualsNoCase(name, "gb2312") || EqualsNoCase(name, "gbk");
}

bool IsReadByParser(std::string_view name)
{
    return EqualsNoCase(name, "iso-8859-1") || EqualsNoCase(name, "us-ascii") ||
           IsStartsWithNoCase(name, "utf-16");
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

/// The end of a piece that is about `kConversionPiece` long and cuts no character in half.
size_t FindConversionCut(std::string_view text)
{
    if (text.size() <= kConversionPiece) return text.size();
    if (const size_t whole = GetWholeAnsiLength(text.substr(0, kConversionPiece)); whole > 0) return whole;
    // Not one byte of it shows where a character ends: the piece goes on, to twice its length or to the end.
    const size_t end = GetWholeAnsiLength(text.substr(0, kConversionPiece * 2));
    return end > 0 ? end : text.size();
}

/// A NUL stays, as it does in UTF-8. Nothing once the calling thread is asked to stop.
std::optional<Bytes> CodePageToUtf8(std::string_view text)
{
    constexpr char16_t kBroken = kReplacementCharacter;
    Bytes utf8;
    utf8.reserve(text.size() + text.size() / 2);
    const auto append = [&utf8](std::string_view piece) {
        const std::string converted = WideToUtf8(AnsiToWide(piece, kBroken));
        utf8.insert(utf8.end(), AsBytes(converted).begin(), AsBytes(converted).end());
    };
    while (!text.empty()) {
        if (StopRequested()) return std::nullopt;
        std::string_view piece = text.substr(0, FindConversionCut(text));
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

} // namespace

MarkupEncoding GuessMarkupEncoding(std::string_view markup, bool isWhole)
{
    const std::optional<bool> isUtf8 = IsMeantAsUtf8(markup, isWhole);
    if (!isUtf8) return MarkupEncoding::Unsure;
    return *isUtf8 ? MarkupEncoding::Utf8 : MarkupEncoding::CodePage;
}

Answer Answer::ReadFrom(const ZQCHttp& http)
{
    return {.contentType = http.GetResponseHeader("Content-Type").value_or(""),
            .isGzip = EqualsNoCase(http.GetResponseHeader("Content-Encoding").value_or(""), "gzip"),
            .body = http.m_Body.Snapshot()};
}

/// The header counts before the declaration. A gateway that has converted a page leaves the declaration as it
/// was, and a page that names nothing may be in either: the bytes tell.
std::optional<MarkupEncoding> Answer::FindEncoding(std::string_view markup, bool isWhole) const
{
    const std::string_view head = markup.substr(0, kMaxDeclarationEnd);
    const bool isHeadKnown = isWhole || head.size() == kMaxDeclarationEnd || head.find('>') != head.npos;
    if (!isHeadKnown) return std::nullopt;
    if (HasUtf16Mark(markup)) return MarkupEncoding::Declared;

    const std::string charset = GetCharset(contentType);
    const std::string_view declared = FindDeclaredEncoding(head);
    if (IsCodePageName(charset)) return MarkupEncoding::CodePage;
    if (IsReadByParser(declared)) return MarkupEncoding::Declared;
    if (!charset.empty() || (!declared.empty() && !IsCodePageName(declared))) return MarkupEncoding::Utf8;
    return GuessMarkupEncoding(markup, isWhole);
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
            known = IsWbxmlInCodePage(*text) ? MarkupEncoding::CodePage : MarkupEncoding::Utf8;
            text = ToBytes(AsBytes(*xml));
        }
    }

    const std::string_view markup = AsText(*text);
    const MarkupEncoding encoding = known ? *known : *FindEncoding(markup, true);
    DecodedMarkup decoded = DecodeMarkupPiece(markup, encoding, true);
    if (decoded.taken < markup.size()) return std::nullopt;
    return WholeMarkup{decoded.text ? std::move(*decoded.text) : std::move(*text),
                       encoding == MarkupEncoding::CodePage};
}

Bytes ToCachedMarkup(WholeMarkup markup)
{
    const std::string_view text = AsText(markup.text);
    if (IsCodePageName(FindDeclaredEncoding(text)) == markup.isCodePage) return std::move(markup.text);

    // The header named the code page, or the bytes told it, where the declaration said nothing of it; or the
    // header named another that the declaration is to give way to.
    const std::string_view declaration = markup.isCodePage ? R"(<?xml version="1.0" encoding="gbk"?>)"
                                                           : R"(<?xml version="1.0" encoding="utf-8"?>)";
    const size_t start = text.find_first_not_of(" \t\r\n");
    const bool isDeclared = start != text.npos && text.substr(start).starts_with("<?xml");
    const size_t end = isDeclared ? text.find("?>", start) : text.npos;
    std::string cached(declaration);
    cached += end == text.npos ? text : text.substr(end + 2);
    return ToBytes(AsBytes(cached));
}

WholeMarkup FromCachedMarkup(Bytes text)
{
    const bool isCodePage = IsCodePageName(FindDeclaredEncoding(AsText(text)));
    return WholeMarkup{std::move(text), isCodePage};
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
    case MarkupEncoding::CodePage: {
        passed = std::min(passed, bytes.size());
        const size_t end = GetWholeAnsiLength(bytes.substr(passed));
        const std::string_view whole = isLast ? bytes : bytes.substr(0, end > 0 ? passed + end : 0);
        std::optional<Bytes> text = CodePageToUtf8(whole);
        if (!text) return {};
        return {.taken = whole.size(), .text = std::move(text)};
    }
    }
    return {};
}

bool Answer::NamesGb2312(std::string_view markup) const
{
    const std::string charset = GetCharset(contentType);
    return charset.empty() ? IsCodePageName(FindDeclaredEncoding(markup)) : IsCodePageName(charset);
}
