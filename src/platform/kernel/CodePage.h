#pragma once

// Conversions between UTF-16, UTF-8 and the device's ANSI code page, which is 936 whatever the
// host's locale. Every result ends before the first NUL of its source. Safe from any thread.

#include <string>
#include <string_view>

/// A byte that is no part of a character becomes "?".
std::u16string AnsiToWide(std::string_view text);

/// A character that the code page lacks becomes "?".
std::string WideToAnsi(std::u16string_view text);

/// Each byte that is no part of a valid sequence becomes U+FFFD.
std::u16string Utf8ToWide(std::string_view text);

/// A lone surrogate becomes U+FFFD.
std::string WideToUtf8(std::u16string_view text);
