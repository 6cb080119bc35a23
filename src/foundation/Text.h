#pragma once

// Trimming, comparing, searching and replacing. "NoCase" folds only the letters a to z.

#include "platform/kernel/Ascii.h"
#include "platform/kernel/CodePage.h"

#include <cstdint>
#include <optional>

/// Each removes, in place, one run of spaces, then one of U+A1A1, then one of ideographic spaces.
std::u16string& TrimLeftW(std::u16string& text);
std::u16string& TrimRightW(std::u16string& text);

/// Each removes, in place, one run of spaces, then one of the byte 0xA1.
std::string& TrimLeftA(std::string& text);
std::string& TrimRightA(std::string& text);

/// Trimmed at both ends.
[[nodiscard]] std::u16string Trimmed(std::u16string_view text);
[[nodiscard]] std::string Trimmed(std::string_view text);

/// Whether the text holds nothing but white space: blanks, tabs, line breaks and the other spaces of
/// Unicode, the ideographic one among them. The empty text is blank.
bool IsBlankText(std::u16string_view text);

/// Deletes every CR, LF, tab and byte-order mark, then trims both ends.
void CleanLineText(std::u16string& text);

enum class PrefixRelation {
    Shorter = -1, ///< The whole text matches, and the prefix goes on.
    Equal = 0,
    Longer = 1, ///< The whole prefix matches, and the text goes on.
    Different = 2
};

PrefixRelation ComparePrefixNoCase(std::u16string_view text, std::u16string_view prefix);

/// With `allowShorter` a text that is only a beginning of the prefix passes too.
bool IsStartsWithNoCase(std::u16string_view text, std::u16string_view prefix, bool allowShorter = false);
bool IsStartsWithNoCase(std::string_view text, std::string_view prefix);

/// Whether either text ends the other.
bool IsEndsWithNoCase(std::u16string_view a, std::u16string_view b);

/// Equal but for case, in every script that has one. A letter beyond ASCII never equals an ASCII one.
bool IsSameText(std::u16string_view a, std::u16string_view b);

/// The position of the first occurrence, or npos.
size_t WcsStrNoCase(std::u16string_view haystack, std::u16string_view needle);
size_t StrStrNoCaseA(std::string_view haystack, std::string_view needle);

/// True when something was replaced. Inserted text is not searched again; an empty `find` is never found.
bool ReplaceFirstW(std::u16string& text, std::u16string_view find, std::u16string_view with);
bool ReplaceFirstA(std::string& text, std::string_view find, std::string_view with);
bool ReplaceAllW(std::u16string& text, std::u16string_view find, std::u16string_view with);
bool ReplaceAllA(std::string& text, std::string_view find, std::string_view with);

/// The decimal number at the start, behind any white space and a sign; 0 when there is none.
/// A number too large for an int gives the nearest int.
int ParseInt(std::u16string_view text);
int ParseInt(std::string_view text);

/// At least two upper-case digits. A negative value is taken for a signed byte.
std::string IntToString(int value, int base);

/// "%E5".
std::string PercentEscapeByte(char byte);

/// "3M", "12K" or "0.50K".
std::u16string FormatByteSize(uint64_t bytes);

/// Whether a link with exactly this text leads to the following page.
bool IsNextPageLinkText(std::u16string_view text);

// Bytes of text from outside, which may be cut anywhere.

/// Whether the bytes are UTF-8 throughout.
bool IsUtf8(std::string_view bytes);

/// The bytes as UTF-8 that is valid, read as `Utf8ToWide` reads them: each piece that does not decode becomes
/// one U+FFFD. Unlike it, a NUL stays.
std::string RepairUtf8(std::string_view bytes);

/// The length of the bytes less the start of a UTF-8 character that their end cuts.
size_t GetWholeUtf8Length(std::string_view bytes);

/// The length of the longest start of the bytes that surely ends between two characters of the code page; 0
/// when none of them shows where a character ends. A byte below 0x80 ends one, whether it stands alone or
/// follows a lead byte, and so does 0xFF, which is part of none. Any other byte may stand alone (0x80 does),
/// lead or follow, so a run of them is read only from the character before it.
size_t GetWholeAnsiLength(std::string_view bytes);

/// The same for GB18030, whose sequences of four bytes hold a digit as their second and their fourth byte: a
/// digit surely ends a character only after a byte below 0x80, as the first of the bytes it has none.
size_t GetWholeGb18030Length(std::string_view bytes);

/// Whether text that names no encoding is meant as UTF-8 rather than in the code page, by the bytes beyond
/// ASCII that open it. Each byte that follows the first of a valid sequence speaks for UTF-8, and each byte
/// that is no part of one against it; UTF-8 wins a tie, so that a character cut in half does not turn the
/// text into the code page. (Text in the code page holds many pairs that read as UTF-8 of two bytes, which
/// count for little, and hardly any of three.) Nothing while too little has come to tell, unless `isWhole`;
/// text in ASCII alone is both.
std::optional<bool> IsMeantAsUtf8(std::string_view bytes, bool isWhole);
