#pragma once

// Conversions between UTF-16, UTF-8 and the device's ANSI code page, which is 936 whatever the
// host's locale. Every result ends before the first NUL of its source. Safe from any thread.

#include "platform/kernel/Utf16.h"

#include <string>
#include <string_view>

/// A byte that is no part of a character becomes `invalid`.
std::u16string AnsiToWide(std::string_view text, char16_t invalid = u'?');

/// GB18030, whose four-byte sequences reach the characters that code page 936 lacks. A byte that is no part
/// of a character becomes U+FFFD, and so does the whole of one that the text cuts short at its end.
std::u16string Gb18030ToWide(std::string_view text);

/// A character that the code page lacks becomes "?".
std::string WideToAnsi(std::u16string_view text);

/// Every character has its bytes in GB18030; a lone surrogate becomes U+FFFD.
std::string WideToGb18030(std::u16string_view text);

/// Each piece that does not decode becomes one U+FFFD, as `DecodeUtf8` cuts it.
std::u16string Utf8ToWide(std::string_view text);

/// The first character of a text that is not empty. Where no valid sequence starts, U+FFFD as long as the
/// start of a valid sequence that is there, at least one byte: a character cut short is one replacement.
DecodedCharacter DecodeUtf8(std::string_view text);

/// A lone surrogate becomes U+FFFD.
std::string WideToUtf8(std::u16string_view text);
