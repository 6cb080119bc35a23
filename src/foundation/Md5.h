#pragma once

#include <string>
#include <string_view>

/// The digest of RFC 1321 as 32 lower-case hexadecimal digits.
std::string Md5HexA(std::string_view bytes);

/// Of the text's bytes in the ANSI code page.
std::u16string Md5HexW(std::u16string_view text);
