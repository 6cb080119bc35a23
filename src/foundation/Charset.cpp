#include "foundation/Charset.h"

#include "platform/kernel/Ascii.h"

#include <algorithm>
#include <initializer_list>

namespace {

template <typename Char>
std::optional<Charset> ReadName(std::basic_string_view<Char> name)
{
    const auto isOneOf = [name](std::initializer_list<std::string_view> names) {
        return std::ranges::any_of(
            names, [name](std::string_view known) { return std::ranges::equal(name, known, IsSameNoCase); });
    };
    // Chinese sites call the code page by each of these names.
    if (isOneOf({"gb2312", "gbk", "x-gbk", "cp936", "windows-936"})) return Charset::CodePage;
    if (isOneOf({"gb18030"})) return Charset::Gb18030;
    if (isOneOf({"utf-8", "utf8"})) return Charset::Utf8;
    if (isOneOf({"iso-8859-1", "latin1", "us-ascii"})) return Charset::Latin1;
    if (std::ranges::equal(name.substr(0, 6), std::string_view("utf-16"), IsSameNoCase))
        return Charset::Utf16;
    return std::nullopt;
}

} // namespace

std::optional<Charset> ReadCharsetName(std::string_view name)
{
    return ReadName(name);
}

std::optional<Charset> ReadCharsetName(std::u16string_view name)
{
    return ReadName(name);
}

std::optional<Charset> ReadCharsetNumber(uint32_t number)
{
    // As the registry of character sets numbers them.
    switch (number) {
    case 3: // US-ASCII
    case 4: // ISO-8859-1
        return Charset::Latin1;
    case 106: return Charset::Utf8;
    case 113:  // GBK
    case 2025: // GB2312
        return Charset::CodePage;
    case 114: return Charset::Gb18030;
    default: return std::nullopt;
    }
}
