#include "net/http/HttpResponse.h"

#include "foundation/Text.h"
#include "platform/kernel/Ascii.h"

#include <charconv>
#include <limits>

namespace {

/// Takes the first line off the text, with its end.
std::string_view TakeLine(std::string_view& text)
{
    const size_t end = text.find('\n');
    const std::string_view line = end == text.npos ? text : text.substr(0, end + 1);
    text.remove_prefix(line.size());
    return line;
}

bool IsLineNamed(std::string_view line, std::string_view name)
{
    return IsStartsWithNoCase(line, name) && line.substr(name.size()).starts_with(':');
}

} // namespace

/// "HTTP/1.1 200 OK": three digits after the version, then a blank or the end of the line. Anything else,
/// such as a number of twenty digits, is no status.
int ZQCHttpResponse::GetStatusCode() const
{
    constexpr size_t kDigits = 3;
    std::string_view rest = m_text;
    const std::string_view line = WithoutBlanks(TakeLine(rest));
    if (!IsStartsWithNoCase(line, "HTTP/")) return kNone;
    const size_t blank = line.find(' ');
    if (blank == line.npos) return kNone;

    const std::string_view status = WithoutBlanks(line.substr(blank + 1));
    if (status.size() < kDigits) return kNone;
    const std::string_view digits = status.substr(0, kDigits);
    const bool isWhole = status.size() == kDigits || status[kDigits] == ' ' || status[kDigits] == '\t';
    if (!std::ranges::all_of(digits, IsAsciiDigit) || !isWhole) return kNone;
    return static_cast<int>(ParseSize(digits).value_or(kNone));
}

std::optional<std::string> ZQCHttpResponse::Find(std::string_view name) const
{
    std::vector<std::string> values = FindAll(name);
    if (values.empty()) return std::nullopt;
    return std::move(values.front());
}

std::vector<std::string> ZQCHttpResponse::FindAll(std::string_view name) const
{
    std::vector<std::string> values;
    for (std::string_view rest = m_text; !rest.empty();) {
        const std::string_view line = TakeLine(rest);
        if (IsLineNamed(line, name) && line.ends_with('\n'))
            values.emplace_back(WithoutBlanks(line.substr(name.size() + 1)));
    }
    return values;
}

bool ZQCHttpResponse::Says(std::string_view name, std::string_view value) const
{
    return EqualsNoCase(Find(name).value_or(""), value);
}

std::optional<ZQCContentRange> ZQCContentRange::Parse(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_of("0123456789*-"), text.size()));
    const size_t stroke = text.find('/');
    const std::string_view span = text.substr(0, stroke);
    const std::string_view total = stroke == text.npos ? "*" : text.substr(stroke + 1);

    ZQCContentRange range{.total = ParseSize(total)};
    if (!range.total && total != "*") return std::nullopt;
    if (span == "*") return range;

    const size_t dash = span.find('-');
    if (dash == span.npos) return std::nullopt;
    const auto first = ParseSize(span.substr(0, dash));
    const auto last = ParseSize(span.substr(dash + 1));
    if (!first || !last || *last < *first) return std::nullopt;
    if (*last >= range.total.value_or(std::numeric_limits<int64_t>::max())) return std::nullopt;

    range.start = *first;
    range.length = *last - *first + 1;
    return range;
}

std::optional<int64_t> ParseSize(std::string_view text, int base)
{
    int64_t size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size, base);
    if (error != std::errc() || end != text.data() + text.size() || text.starts_with('-'))
        return std::nullopt;
    return size;
}

std::optional<int64_t> ParseChunkSize(std::string_view line)
{
    return ParseSize(WithoutBlanks(line.substr(0, line.find(';'))), 16);
}

std::string MaskCookies(std::string_view header)
{
    std::string masked;
    while (!header.empty()) {
        const std::string_view line = TakeLine(header);
        if (IsLineNamed(line, "Cookie") || IsLineNamed(line, "Set-Cookie"))
            masked.append(line.substr(0, line.find(':'))).append(": ***\r\n");
        else
            masked += line;
    }
    return masked;
}
