#include "document/builders/MarkupText.h"

#include "platform/kernel/Utf16.h"

#include <algorithm>

namespace {

/// A longer word is shown in parts rather than held.
constexpr size_t kMaxHeldWord = 64;

bool IsWhiteSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsLineBreak(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

bool IsWithin(char32_t c, char32_t first, char32_t last)
{
    return first <= c && c <= last;
}

/// Han, kana and their punctuation, full-width forms, the scripts of South-East Asia that run their words
/// together, and the characters beyond the first plane, which are mostly Han. Hangul uses blanks.
bool UsesBlanks(char16_t c)
{
    return !(IsWithin(c, 0x0E00, 0x0EFF) || IsWithin(c, 0x1000, 0x109F) || IsWithin(c, 0x1780, 0x17FF) ||
             IsWithin(c, 0x2E80, 0xA4CF) || IsWithin(c, 0xD800, 0xDFFF) || IsWithin(c, 0xF900, 0xFAFF) ||
             IsWithin(c, 0xFE30, 0xFE4F) || IsWithin(c, 0xFF00, 0xFFEF));
}

/// The characters that East Asian type sets wide or half-wide by their nature: Han, kana, bopomofo, Yi,
/// their punctuation and the full-width and half-width forms. Hangul is left out, as it parts its words with
/// blanks; so are the characters whose width depends on the font, such as curly quotes.
bool IsWideEastAsian(char32_t c)
{
    struct Range {
        char32_t first, last;
    };
    static constexpr Range kWide[] = {
        {0x2E80, 0x303E},   // radicals, ideographic punctuation
        {0x3041, 0x312F},   // kana, bopomofo
        {0x3190, 0x4DBF},   // kanbun, strokes, enclosed and compatibility forms, Han extension A
        {0x4E00, 0xA4CF},   // Han, Yi
        {0xF900, 0xFAFF},   // compatibility ideographs
        {0xFE10, 0xFE19},   // vertical forms
        {0xFE30, 0xFE6F},   // compatibility and small forms
        {0xFF01, 0xFF9F},   // full-width forms, half-width kana
        {0xFFE0, 0xFFEE},   // full-width signs, half-width symbols
        {0x16FE0, 0x1B2FF}, // ideographic symbols, Tangut, kana supplements
        {0x1F200, 0x1F2FF}, // enclosed ideographs
        {0x20000, 0x3FFFD}, // Han extensions
    };
    return std::ranges::any_of(kWide,
                               [c](const Range& range) { return IsWithin(c, range.first, range.last); });
}

bool IsPunctuation(char16_t c)
{
    const bool isAsciiWord = IsWithin(c, u'0', u'9') || IsWithin(c, u'A', u'Z') || IsWithin(c, u'a', u'z');
    return (c < 0x00C0 && !isAsciiWord) || c == 0x00D7 || c == 0x00F7 || IsWithin(c, 0x2000, 0x2BFF);
}

bool IsWordCharacter(char16_t c)
{
    return !IsWhiteSpace(c) && !IsPunctuation(c) && UsesBlanks(c);
}

} // namespace

MarkupWords CollapseWhiteSpace(std::u16string_view text)
{
    MarkupWords result;
    SourceGap gap = SourceGap::None;
    for (size_t at = 0; at < text.size(); ++at) {
        const char16_t c = text[at];
        if (c == 0xFEFF) continue;
        if (IsWhiteSpace(c)) {
            gap = std::max(gap, IsLineBreak(c) ? SourceGap::LineBreak : SourceGap::Blank);
            continue;
        }
        if (result.words.empty())
            result.before = gap;
        else if (gap != SourceGap::None &&
                 ShowsBlank(gap, LastCharacter(result.words), DecodeUtf16(text.substr(at)).codePoint))
            result.words += u' ';
        result.words += c;
        gap = SourceGap::None;
    }
    (result.words.empty() ? result.before : result.after) = gap;
    return result;
}

bool ShowsBlank(SourceGap gap, char32_t before, char32_t after, bool partsLinks)
{
    if (gap == SourceGap::None || before == 0) return false;
    if (gap == SourceGap::Blank || partsLinks) return true;
    return !(IsWideEastAsian(before) && IsWideEastAsian(after));
}

char32_t FirstCharacter(std::u16string_view text)
{
    return DecodeUtf16(text).codePoint;
}

char32_t LastCharacter(std::u16string_view text)
{
    const size_t size = text.size();
    const bool isPair = size >= 2 && DecodeUtf16(text.substr(size - 2)).length == 2;
    return DecodeUtf16(text.substr(isPair ? size - 2 : size - 1)).codePoint;
}

size_t FindCutWord(std::u16string_view text)
{
    const size_t dollars = text.size() - std::min(text.find_last_not_of(u'$') + 1, text.size());
    if (dollars % 2 == 1) return text.size() - 1;
    const auto word = std::find_if_not(text.rbegin(), text.rend(), IsWordCharacter);
    const size_t start = static_cast<size_t>(text.rend() - word);
    return text.size() - start > kMaxHeldWord ? text.size() : start;
}

std::u16string UnescapeDollars(std::u16string_view text)
{
    std::u16string unescaped;
    unescaped.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        unescaped += text[at];
        if (text[at] == u'$' && at + 1 < text.size() && text[at + 1] == u'$') ++at;
    }
    return unescaped;
}
