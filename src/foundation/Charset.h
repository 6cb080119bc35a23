#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// The character sets that the browser reads text in.
enum class Charset {
    Utf8,
    CodePage, ///< GB2312 or GBK, which the code page holds.
    Gb18030,  ///< The code page, and sequences of four bytes for the characters that it lacks.
    Latin1,   ///< ISO-8859-1, and US-ASCII, of which it is the lenient reading.
    Utf16,
};

/// By the name that a header, a declaration or a form gives it, in any case. Nothing for a name that the
/// browser does not know, which says no more than none.
std::optional<Charset> ReadCharsetName(std::string_view name);
std::optional<Charset> ReadCharsetName(std::u16string_view name);

/// By the number that a compiled deck names it by.
std::optional<Charset> ReadCharsetNumber(uint32_t number);
