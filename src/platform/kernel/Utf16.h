#pragma once

// A character beyond U+FFFF takes two code units, a high surrogate and then a low one.

#include <algorithm>
#include <string_view>

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
inline constexpr char32_t kFirstHighSurrogate = 0xD800;
inline constexpr char32_t kFirstLowSurrogate = 0xDC00;
inline constexpr char32_t kLastSurrogate = 0xDFFF;
inline constexpr char32_t kFirstSupplementary = 0x10000;
inline constexpr char32_t kLastCodePoint = 0x10FFFF;

/// A character and the number of units that it took in its text.
struct DecodedCharacter {
    char32_t codePoint;
    size_t length;
};

constexpr bool IsSurrogate(char32_t unit)
{
    return unit >= kFirstHighSurrogate && unit <= kLastSurrogate;
}

/// The first character of a text that is not empty. A lone surrogate gives U+FFFD.
constexpr DecodedCharacter DecodeUtf16(std::u16string_view text)
{
    const char32_t first = text[0];
    if (!IsSurrogate(first)) return {first, 1};
    const char32_t second = text.size() > 1 ? text[1] : 0;
    if (first >= kFirstLowSurrogate || second < kFirstLowSurrogate || second > kLastSurrogate)
        return {kReplacementCharacter, 1};
    return {kFirstSupplementary + ((first - kFirstHighSurrogate) << 10) + (second - kFirstLowSurrogate), 2};
}

/// Whether `position` lies between the halves of a surrogate pair.
constexpr bool SplitsCharacter(std::u16string_view text, int position)
{
    return position > 0 && position < std::ssize(text) && DecodeUtf16(text.substr(position - 1)).length == 2;
}

/// The start of a text, at most `length` units long, without half a surrogate pair at its end.
constexpr std::u16string_view TruncateText(std::u16string_view text, int length)
{
    return text.substr(0, SplitsCharacter(text, length) ? length - 1 : std::max(length, 0));
}
