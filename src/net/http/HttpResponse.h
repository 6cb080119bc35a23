#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The header of a response, from its status line to its empty line.
class ZQCHttpResponse {
public:
    enum Status {
        kNone = 0,
        kContinue = 100,
        kOk = 200,
        kPartialContent = 206,
        kMovedPermanently = 301,
        kFound = 302,
        kSeeOther = 303,
        kRangeNotSatisfiable = 416
    };

    ZQCHttpResponse() = default;
    explicit ZQCHttpResponse(std::string text) : m_text(std::move(text)) {}

    int GetStatusCode() const;

    /// The value of the first line of that name, in any case, without the blanks around it.
    std::optional<std::string> Find(std::string_view name) const;
    std::vector<std::string> FindAll(std::string_view name) const;

    /// Whether that line has this value, in any case.
    bool Says(std::string_view name, std::string_view value) const;

private:
    std::string m_text;
};

/// The value of a Content-Range line: "bytes 100-199/500", with "*" for either side of the stroke.
struct ZQCContentRange {
    /// Nothing when it is malformed or contradicts itself.
    static std::optional<ZQCContentRange> Parse(std::string_view text);

    int64_t start = 0;
    int64_t length = 0; ///< 0 for "*".
    std::optional<int64_t> total;
};

/// A size that is digits and nothing else. Nothing when it overflows.
std::optional<int64_t> ParseSize(std::string_view text, int base = 10);

/// The size of a chunk's line, "1A;extension".
std::optional<int64_t> ParseChunkSize(std::string_view line);

/// A request's or a response's header, fit for the debugger.
std::string MaskCookies(std::string_view header);
