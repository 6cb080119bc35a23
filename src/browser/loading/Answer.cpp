#include "browser/loading/Answer.h"

#include "document/compiled/Inflate.h"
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
/// The most GB2312 converted before the thread looks whether it has been asked to stop.
constexpr size_t kConversionPiece = size_t{1} << 20;

/// The value of `name=value` in a header or a tag, without its quotes.
std::string_view FindParameter(std::string_view text, std::string_view name)
{
    const size_t equals = text.find('=', StrStrNoCaseA(text, name));
    if (equals == text.npos) return {};

    text.remove_prefix(std::min(text.find_first_not_of("= \t\"'", equals), text.size()));
    return text.substr(0, text.find_first_of("; \t\"'"));
}

/// What the XML declaration says, if the first tag is one.
std::string_view FindDeclaredEncoding(std::string_view markup)
{
    const std::string_view head = markup.substr(0, std::min(markup.find('>'), kMaxDeclarationEnd));
    return head.find("<?xml") == head.npos ? std::string_view() : FindParameter(head, "encoding");
}

/// The header counts before the markup.
bool IsNamedGb2312(std::string_view contentType, std::string_view markup)
{
    std::string_view charset = FindParameter(contentType, "charset");
    if (charset.empty()) charset = FindDeclaredEncoding(markup);
    return EqualsNoCase(charset, "gb2312") || EqualsNoCase(charset, "gbk");
}

/// A gateway that has converted a page leaves its declaration as it was.
bool IsConvertedAlready(std::string_view contentType, std::string_view markup)
{
    return FindParameter(contentType, "charset").empty() && WideToUtf8(Utf8ToWide(markup)) == markup;
}

/// Nothing once the calling thread is asked to stop.
std::optional<Bytes> Gb2312ToUtf8(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    Bytes utf8;
    utf8.reserve(text.size() + text.size() / 2);
    while (!text.empty()) {
        if (StopRequested()) return std::nullopt;
        // A piece ends between characters: a byte below 0x80 stands alone, any other leads a pair.
        size_t end = 0;
        while (end < kConversionPiece && end < text.size())
            end += static_cast<unsigned char>(text[end]) < 0x80 ? 1 : 2;
        end = std::min(end, text.size());
        const std::string piece = WideToUtf8(AnsiToWide(text.substr(0, end)));
        utf8.insert(utf8.end(), AsBytes(piece).begin(), AsBytes(piece).end());
        text.remove_prefix(end);
    }
    return utf8;
}

} // namespace

Answer Answer::ReadFrom(const ZQCHttp& http)
{
    return {.contentType = http.GetResponseHeader("Content-Type").value_or(""),
            .isGzip = EqualsNoCase(http.GetResponseHeader("Content-Encoding").value_or(""), "gzip"),
            .body = http.m_Body.Snapshot()};
}

bool Answer::IsPlainWml() const
{
    if (GetClass() != MIME_WML || isGzip) return false;
    const std::string_view head = AsText(body.bytes).substr(0, kMaxDeclarationEnd);
    const bool isEncodingKnown = head.size() == kMaxDeclarationEnd || head.find('>') != head.npos;
    return isEncodingKnown && !IsNamedGb2312(contentType, head);
}

std::optional<Bytes> Answer::Unpack() const
{
    return isGzip ? InflateBuffer(body.bytes) : ToBytes(body.bytes);
}

std::optional<Bytes> Answer::DecodeMarkup() const
{
    std::optional<Bytes> text = Unpack();
    if (text && GetClass() == MIME_WMLZ) text = UncompressBuffer(*text);
    if (!text) return std::nullopt;

    if (GetClass() == MIME_WMLC) {
        // Some servers give this type to plain text.
        const std::optional<std::string> xml = WbxmlToXml(*text);
        return xml ? ToBytes(AsBytes(*xml)) : text;
    }

    const std::string_view markup = AsText(*text);
    if (!IsNamedGb2312(contentType, markup) || IsConvertedAlready(contentType, markup)) return text;
    return Gb2312ToUtf8(markup);
}

bool Answer::NamesGb2312(std::string_view markup) const
{
    return IsNamedGb2312(contentType, markup);
}
