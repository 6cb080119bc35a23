#include "net/http/HttpHeaderList.h"

#include "net/cookies/CookieLimits.h"
#include "net/cookies/CookiePairs.h"

#include <algorithm>
#include <map>

namespace {

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != text.npos;
}

auto IsNamed(std::string_view name)
{
    return [name](const auto& line) { return EqualsNoCase(line.name, name); };
}

} // namespace

bool ZQCHttpHeaderList::Set(std::string_view name, std::string_view value, Mode mode)
{
    if (HasLineBreak(name) || HasLineBreak(value)) return false;
    if (name.empty() || value.empty()) return true;

    const auto line = std::ranges::find_if(m_lines, IsNamed(name));
    if (mode == Mode::Replace && line != m_lines.end())
        line->value = value;
    else
        m_lines.push_back({std::string(name), std::string(value)});
    return true;
}

void ZQCHttpHeaderList::AddCookie(std::string_view setCookie)
{
    const auto line = std::ranges::find_if(m_lines, IsNamed("Cookie"));
    Set("Cookie", MergeCookieString(line == m_lines.end() ? "" : line->value, setCookie), Mode::Replace);
}

bool ZQCHttpHeaderList::Contains(std::string_view name) const
{
    return std::ranges::any_of(m_lines, IsNamed(name));
}

void ZQCHttpHeaderList::Remove(std::string_view name)
{
    std::erase_if(m_lines, IsNamed(name));
}

std::string ZQCHttpHeaderList::ToString() const
{
    std::string text;
    for (const Line& line : m_lines)
        text += line.name + ": " + line.value + "\r\n";
    return text;
}

std::string MergeCookieString(std::string_view older, std::string_view newer)
{
    struct Latest {
        std::pair<std::string_view, std::string_view> asWritten;
        size_t setOrder;
    };

    // Names keep the blanks before them, but " b" and "b" are one cookie.
    std::map<std::string, Latest> latest;
    size_t setOrder = 0;
    for (const std::string_view text : {older, newer}) {
        for (const auto& pair : SplitCookiePairs(text))
            if (pair.first.size() + 1 + pair.second.size() <= kMaxCookieBytes)
                latest[Trimmed(pair.first)] = {pair, setOrder++};
    }
    DropOldestCookies(
        latest, kAnyNumberOfCookies, [](const auto& cookie) { return cookie.second.setOrder; },
        [](const auto& cookie) {
            return cookie.second.asWritten.first.size() + 1 + cookie.second.asWritten.second.size();
        });

    std::map<std::string_view, std::string> kept;
    for (const auto& [name, cookie] : latest)
        kept.emplace(cookie.asWritten.first, cookie.asWritten.second);
    return JoinCookiePairs(kept);
}
