#include "foundation/Text.h"

#include "foundation/Format.h"
#include "foundation/GlobalStrings.h"

#include <bit>
#include <climits>

namespace {

// In the order in which they are trimmed. A1 A1 is the full-width space of GB2312.
constexpr std::u16string_view kWideBlanks = u" \uA1A1\u3000";
constexpr std::string_view kNarrowBlanks = " \xA1";

/// The characters that Unicode counts as white space.
constexpr std::u16string_view kWhiteSpace =
    u"\t\n\v\f\r \u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004"
    u"\u2005\u2006\u2007\u2008\u2009\u200A\u2028\u2029\u202F\u205F\u3000";

template <typename Char>
std::basic_string<Char>& TrimLeft(std::basic_string<Char>& text, std::basic_string_view<Char> blanks)
{
    for (const Char blank : blanks)
        text.erase(0, text.find_first_not_of(blank));
    return text;
}

template <typename Char>
std::basic_string<Char>& TrimRight(std::basic_string<Char>& text, std::basic_string_view<Char> blanks)
{
    for (const Char blank : blanks)
        text.erase(text.find_last_not_of(blank) + 1);
    return text;
}

/// Where `a` or `b` first stands in the text, or its size. The text is looked at in blocks that the compiler
/// tests side by side: find in page runs this over every character of a page, which may hold 58 MiB of text.
template <typename Char>
size_t FindEither(std::basic_string_view<Char> text, Char a, Char b)
{
    constexpr size_t kBlock = 16;
    size_t at = 0;
    for (; at + kBlock <= text.size(); at += kBlock) {
        unsigned found = 0;
        for (size_t k = 0; k < kBlock; ++k)
            found |= static_cast<unsigned>(text[at + k] == a) | static_cast<unsigned>(text[at + k] == b);
        if (found) break;
    }
    while (at < text.size() && text[at] != a && text[at] != b)
        ++at;
    return at;
}

template <typename Char>
size_t FindNoCase(std::basic_string_view<Char> haystack, std::basic_string_view<Char> needle)
{
    if (needle.empty()) return 0;
    if (needle.size() > haystack.size()) return haystack.npos;

    const Char upper = static_cast<Char>(ToAsciiUpper(needle.front()));
    const Char lower = IsAsciiLetter(upper) ? static_cast<Char>(upper + ('a' - 'A')) : upper;
    const std::basic_string_view<Char> rest = needle.substr(1);
    // The places at which the needle may begin.
    const std::basic_string_view<Char> starts = haystack.substr(0, haystack.size() - rest.size());
    for (size_t at = FindEither(starts, upper, lower); at < starts.size();
         at += 1 + FindEither(starts.substr(at + 1), upper, lower)) {
        if (std::ranges::equal(haystack.substr(at + 1, rest.size()), rest, IsSameNoCase)) return at;
    }
    return haystack.npos;
}

template <typename String, typename View>
bool ReplaceFirst(String& text, View find, View with)
{
    const size_t position = text.find(find);
    if (find.empty() || position == View::npos) return false;
    text.replace(position, find.size(), with);
    return true;
}

template <typename String, typename View>
bool ReplaceAll(String& text, View find, View with)
{
    if (find.empty() || text.find(find) == View::npos) return false;
    String out;
    View rest = text;
    for (size_t position = rest.find(find); position != View::npos; position = rest.find(find)) {
        out.append(rest.substr(0, position)).append(with);
        rest.remove_prefix(position + find.size());
    }
    out.append(rest);
    text = std::move(out);
    return true;
}

template <typename View>
int ParseLeadingInt(View text)
{
    while (!text.empty() && (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r')))
        text.remove_prefix(1);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);

    int64_t magnitude = 0;
    for (; !text.empty() && IsAsciiDigit(text.front()) && magnitude <= INT_MAX; text.remove_prefix(1))
        magnitude = magnitude * 10 + HexDigitValue(text.front());
    return static_cast<int>(std::clamp<int64_t>(negative ? -magnitude : magnitude, INT_MIN, INT_MAX));
}

} // namespace

std::u16string& TrimLeftW(std::u16string& text)
{
    return TrimLeft(text, kWideBlanks);
}

std::u16string& TrimRightW(std::u16string& text)
{
    return TrimRight(text, kWideBlanks);
}

std::string& TrimLeftA(std::string& text)
{
    return TrimLeft(text, kNarrowBlanks);
}

std::string& TrimRightA(std::string& text)
{
    return TrimRight(text, kNarrowBlanks);
}

std::u16string Trimmed(std::u16string_view text)
{
    std::u16string copy(text);
    TrimRightW(TrimLeftW(copy));
    return copy;
}

std::string Trimmed(std::string_view text)
{
    std::string copy(text);
    TrimRightA(TrimLeftA(copy));
    return copy;
}

bool IsBlankText(std::u16string_view text)
{
    return text.find_first_not_of(kWhiteSpace) == text.npos;
}

void CleanLineText(std::u16string& text)
{
    std::erase_if(text, [](char16_t c) { return c == u'\r' || c == u'\n' || c == u'\t' || c == u'\uFEFF'; });
    TrimRightW(TrimLeftW(text));
}

PrefixRelation ComparePrefixNoCase(std::u16string_view text, std::u16string_view prefix)
{
    const size_t common = std::min(text.size(), prefix.size());
    if (!EqualsNoCase(text.substr(0, common), prefix.substr(0, common))) return PrefixRelation::Different;
    if (text.size() == prefix.size()) return PrefixRelation::Equal;
    return text.size() < prefix.size() ? PrefixRelation::Shorter : PrefixRelation::Longer;
}

bool IsStartsWithNoCase(std::u16string_view text, std::u16string_view prefix, bool allowShorter)
{
    const PrefixRelation relation = ComparePrefixNoCase(text, prefix);
    return relation == PrefixRelation::Shorter ? allowShorter : relation != PrefixRelation::Different;
}

bool IsStartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool IsEndsWithNoCase(std::u16string_view a, std::u16string_view b)
{
    const size_t common = std::min(a.size(), b.size());
    return EqualsNoCase(a.substr(a.size() - common), b.substr(b.size() - common));
}

namespace {

/// Each upper-case letter of these ranges is followed by its lower case.
struct CasePairs {
    char16_t first;
    char16_t last;
};

constexpr CasePairs kCasePairs[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x0139, 0x0148}, {0x014A, 0x0177},
    {0x0179, 0x017E}, {0x0460, 0x0481}, {0x048A, 0x04BF}, {0x04C1, 0x04CE},
    {0x04D0, 0x052F}, {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},
};

/// A lower-case range and how far below it its upper case lies.
struct CaseShift {
    char16_t first;
    char16_t last;
    char16_t distance;
};

constexpr CaseShift kCaseShifts[] = {
    {u'a', u'z', 0x20},     {0x00E0, 0x00F6, 0x20}, {0x00F8, 0x00FE, 0x20}, {0x03AD, 0x03AF, 0x25},
    {0x03B1, 0x03C1, 0x20}, {0x03C3, 0x03CB, 0x20}, {0x03CD, 0x03CE, 0x3F}, {0x0430, 0x044F, 0x20},
    {0x0450, 0x045F, 0x50}, {0x0561, 0x0586, 0x30}, {0x2170, 0x217F, 0x10}, {0x24D0, 0x24E9, 0x1A},
    {0xFF41, 0xFF5A, 0x20},
};

/// The upper case of a letter of the Latin, Greek, Cyrillic and Armenian scripts, the full-width Latin
/// letters and the numerals and letters that have a case. No letter beyond ASCII is taken to an ASCII
/// one (the dotless i and the long s keep their own), so names that are ASCII never meet another.
char16_t ToUpperCase(char16_t unit)
{
    for (const CaseShift& shift : kCaseShifts) {
        if (unit >= shift.first && unit <= shift.last) return static_cast<char16_t>(unit - shift.distance);
    }
    for (const CasePairs& pairs : kCasePairs) {
        if (unit < pairs.first || unit > pairs.last) continue;
        return (unit - pairs.first) % 2 == 0 ? unit : static_cast<char16_t>(unit - 1);
    }
    switch (unit) {
    case 0x00FF: return 0x0178;
    case 0x03AC: return 0x0386;
    case 0x03C2: return 0x03A3;
    case 0x03CC: return 0x038C;
    case 0x04CF: return 0x04C0;
    default: return unit;
    }
}

} // namespace

bool IsSameText(std::u16string_view a, std::u16string_view b)
{
    return std::ranges::equal(a, b, {}, ToUpperCase, ToUpperCase);
}

size_t WcsStrNoCase(std::u16string_view haystack, std::u16string_view needle)
{
    return FindNoCase(haystack, needle);
}

size_t StrStrNoCaseA(std::string_view haystack, std::string_view needle)
{
    return FindNoCase(haystack, needle);
}

bool ReplaceFirstW(std::u16string& text, std::u16string_view find, std::u16string_view with)
{
    return ReplaceFirst(text, find, with);
}

bool ReplaceFirstA(std::string& text, std::string_view find, std::string_view with)
{
    return ReplaceFirst(text, find, with);
}

bool ReplaceAllW(std::u16string& text, std::u16string_view find, std::u16string_view with)
{
    return ReplaceAll(text, find, with);
}

bool ReplaceAllA(std::string& text, std::string_view find, std::string_view with)
{
    return ReplaceAll(text, find, with);
}

int ParseInt(std::u16string_view text)
{
    return ParseLeadingInt(text);
}

int ParseInt(std::string_view text)
{
    return ParseLeadingInt(text);
}

std::string IntToString(int value, int base)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    if (value < 0) value = static_cast<uint8_t>(value);
    std::string text;
    for (; value > 0 || text.size() < 2; value /= base)
        text.insert(text.begin(), kDigits[value % base]);
    return text;
}

std::string PercentEscapeByte(char byte)
{
    return '%' + IntToString(byte, 16);
}

std::u16string FormatByteSize(uint64_t bytes)
{
    constexpr uint64_t kKilobyte = 1024;
    constexpr uint64_t kMegabyte = kKilobyte * kKilobyte;
    if (bytes > kMegabyte) return Format(u"%dM", bytes / kMegabyte);
    if (bytes > kKilobyte) return Format(u"%dK", bytes / kKilobyte);
    return Format(u"%0.2fK", static_cast<double>(bytes) / kKilobyte);
}

bool IsNextPageLinkText(std::u16string_view text)
{
    return std::ranges::find(g_strNextPageTexts, text) != g_strNextPageTexts.end();
}

namespace {

/// How many bytes from the first beyond ASCII tell which encoding a text is in. Fewer do once one side leads
/// by the margin: two Chinese characters in UTF-8 or in the code page. A page that stalls shows its text as
/// soon as that has come.
constexpr size_t kEncodingSample = 1024;
constexpr size_t kEncodingMargin = 4;
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

bool IsAsciiByte(char byte)
{
    return static_cast<unsigned char>(byte) < 0x80;
}

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// What `DecodeUtf8` gives for a piece that does not decode, read from the start of `bytes`.
bool IsBroken(std::string_view bytes, const DecodedCharacter& character)
{
    return character.codePoint == kReplacementCharacter && !bytes.starts_with(kReplacementUtf8);
}

} // namespace

bool IsUtf8(std::string_view bytes)
{
    while (!bytes.empty()) {
        const DecodedCharacter character = DecodeUtf8(bytes);
        if (IsBroken(bytes, character)) return false;
        bytes.remove_prefix(character.length);
    }
    return true;
}

std::string RepairUtf8(std::string_view bytes)
{
    std::string repaired;
    repaired.reserve(bytes.size());
    while (!bytes.empty()) {
        const DecodedCharacter character = DecodeUtf8(bytes);
        if (IsBroken(bytes, character))
            repaired += kReplacementUtf8;
        else
            repaired += bytes.substr(0, character.length);
        bytes.remove_prefix(character.length);
    }
    return repaired;
}

size_t GetWholeUtf8Length(std::string_view bytes)
{
    // A character takes four bytes at the most, and its first tells how many.
    for (size_t back = 1; back <= std::min<size_t>(bytes.size(), 3); ++back) {
        const char byte = bytes[bytes.size() - back];
        if (IsContinuationByte(byte)) continue;
        const auto length = static_cast<size_t>(std::countl_one(static_cast<unsigned char>(byte)));
        return length > back && length <= 4 ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
}

size_t GetWholeAnsiLength(std::string_view bytes)
{
    for (size_t end = bytes.size(); end > 0; --end) {
        const char byte = bytes[end - 1];
        if (IsAsciiByte(byte) || byte == '\xFF') return end;
    }
    return 0;
}

size_t GetWholeGb18030Length(std::string_view bytes)
{
    for (size_t end = bytes.size(); end > 0; --end) {
        const char byte = bytes[end - 1];
        const bool mayFollowLead = byte >= '0' && byte <= '9';
        const bool isAlone = !mayFollowLead || (end >= 2 && IsAsciiByte(bytes[end - 2]));
        if ((IsAsciiByte(byte) && isAlone) || byte == '\xFF') return end;
    }
    return 0;
}

std::optional<bool> IsMeantAsUtf8(std::string_view bytes, bool isWhole)
{
    const auto first = std::ranges::find_if_not(bytes, IsAsciiByte);
    if (first == bytes.end()) return isWhole ? std::optional(true) : std::nullopt;
    const size_t start = first - bytes.begin();
    std::string_view sample = bytes.substr(start, kEncodingSample);
    const bool isFull = sample.size() == kEncodingSample || isWhole;
    // A character that the end of the sample cuts is not counted: it may be whole beyond.
    if (!isWhole || start + sample.size() < bytes.size())
        sample = sample.substr(0, GetWholeUtf8Length(sample));

    size_t valid = 0; // Bytes that follow the first of a valid sequence.
    size_t broken = 0;
    while (!sample.empty()) {
        const DecodedCharacter character = DecodeUtf8(sample);
        if (IsBroken(sample, character))
            broken += character.length;
        else
            valid += character.length - 1;
        sample.remove_prefix(character.length);
    }
    const size_t margin = std::max(valid, broken) - std::min(valid, broken);
    if (!isFull && margin < kEncodingMargin) return std::nullopt;
    return valid >= broken;
}
