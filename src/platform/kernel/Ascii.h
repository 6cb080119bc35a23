#pragma once

// Character tests that know only ASCII and no locale, for text of either width.

#include <algorithm>
#include <string_view>

constexpr bool IsAsciiDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}

constexpr char32_t ToAsciiUpper(char32_t c)
{
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}

constexpr bool IsAsciiLetter(char32_t c)
{
    return ToAsciiUpper(c) >= 'A' && ToAsciiUpper(c) <= 'Z';
}

constexpr bool IsHexDigit(char32_t c)
{
    return IsAsciiDigit(c) || (ToAsciiUpper(c) >= 'A' && ToAsciiUpper(c) <= 'F');
}

/// 0 for anything but a hexadecimal digit.
constexpr int HexDigitValue(char32_t c)
{
    if (!IsHexDigit(c)) return 0;
    return static_cast<int>(IsAsciiDigit(c) ? c - '0' : ToAsciiUpper(c) - 'A' + 10);
}

/// Less the spaces, tabs and line ends around it.
constexpr std::string_view WithoutBlanks(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

constexpr bool IsSameNoCase(char32_t a, char32_t b)
{
    return ToAsciiUpper(a) == ToAsciiUpper(b);
}

constexpr bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, IsSameNoCase);
}

constexpr bool EqualsNoCase(std::u16string_view a, std::u16string_view b)
{
    return std::ranges::equal(a, b, IsSameNoCase);
}
