#include "browser/loading/Answer.h"

#include "document/compiled/Inflate.h"
#include "foundation/Text.h"
#include "foundation/Wbxml.h"
#include "net/Http.h"
#include "platform/kernel/CodePage.h"

namespace {

bool IsWord(std::string_view text, std::string_view word)
{
    return text.size() == word.size() && IsStartsWithNoCase(text, word);
}

std::string GetCharset(std::string_view contentType)
{
    const size_t equals = contentType.find('=', StrStrNoCaseA(contentType, "charset"));
    if (equals == contentType.npos) return {};

    contentType.remove_prefix(equals + 1);
    std::string charset = Trimmed(contentType.substr(0, contentType.find(';')));
    std::erase(charset, '"');
    return charset;
}

} // namespace

Answer Answer::ReadFrom(const ZQCHttp& http)
{
    return {.contentType = http.GetResponseHeader("Content-Type").value_or(""),
            .isGzip = IsWord(http.GetResponseHeader("Content-Encoding").value_or(""), "gzip"),
            .body = http.m_Body.Snapshot()};
}

bool Answer::IsGb2312() const
{
    return IsWord(GetCharset(contentType), "gb2312");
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
    return IsGb2312() ? ToBytes(AsBytes(WideToUtf8(AnsiToWide(AsText(*text))))) : text;
}
