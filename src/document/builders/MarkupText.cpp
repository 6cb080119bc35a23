#include "document/builders/MarkupText.h"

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

bool IsWithin(char16_t c, unsigned first, unsigned last)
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
    for (const char16_t c : text) {
        if (c == 0xFEFF) continue;
        if (IsWhiteSpace(c)) {
            gap = std::max(gap, IsLineBreak(c) ? SourceGap::LineBreak : SourceGap::Blank);
            continue;
        }
        if (result.words.empty())
            result.before = gap;
        else if (ShowsBlank(gap, result.words.back(), c))
            result.words += u' ';
        result.words += c;
        gap = SourceGap::None;
    }
    (result.words.empty() ? result.before : result.after) = gap;
    return result;
}

bool ShowsBlank(SourceGap gap, char16_t before, char16_t after)
{
    if (gap == SourceGap::None || before == 0) return false;
    return gap == SourceGap::Blank || (UsesBlanks(before) && UsesBlanks(after));
}

size_t FindCutWord(std::u16string_view text)
{
    const auto word = std::find_if_not(text.rbegin(), text.rend(), IsWordCharacter);
    const size_t start = static_cast<size_t>(text.rend() - word);
    return text.size() - start > kMaxHeldWord ? text.size() : start;
}
