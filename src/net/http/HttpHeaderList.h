#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The extra header lines of a request, in the order in which they are sent.
class ZQCHttpHeaderList {
public:
    enum class Mode {
        Append,
        Replace ///< The first line of that name, in any case, takes the value if there is one.
    };

    /// An empty name or value adds nothing. False, with no change, when either holds a CR or LF.
    bool Set(std::string_view name, std::string_view value, Mode mode);

    /// Merges the cookies of a Set-Cookie text into the one Cookie line.
    void AddCookie(std::string_view setCookie);

    bool Contains(std::string_view name) const;
    void Remove(std::string_view name);
    void Clear() { m_lines.clear(); }

    /// Every line with its CR LF.
    std::string ToString() const;

private:
    struct Line {
        std::string name;
        std::string value;
    };

    std::vector<Line> m_lines;
};

/// The pairs of both texts, sorted by name and joined by ";". The newer value of a name wins; path, domain,
/// expires and pieces without "=" are dropped, and so are the oldest pairs beyond the bytes of a header.
std::string MergeCookieString(std::string_view older, std::string_view newer);
