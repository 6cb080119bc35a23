#include "platform/kernel/CodePage.h"

#include "platform/kernel/Utf16.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <stdexcept>

#include <iconv.h>

namespace {

constexpr char kDefaultCharacter = '?';

constexpr const char* kAnsiEncoding = "CP936";
constexpr const char* kGb18030Encoding = "GB18030";
constexpr const char* kWideEncoding = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

template <typename Char>
std::basic_string_view<Char> BeforeNul(std::basic_string_view<Char> text)
{
    return text.substr(0, text.find(Char{}));
}

bool IsAscii(char32_t unit)
{
    return unit < 0x80;
}

size_t Utf8Length(char32_t codePoint)
{
    if (IsAscii(codePoint)) return 1;
    if (codePoint < 0x800) return 2;
    return codePoint < kFirstSupplementary ? 3 : 4;
}

} // namespace

DecodedCharacter DecodeUtf8(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    if (IsAscii(lead)) return {lead, 1};

    // The second byte's range also shuts out overlong forms, surrogates and what lies past the last code
    // point.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    const size_t length = lead < 0xC2 || lead > 0xF4 ? 1 : std::countl_one(lead);

    char32_t codePoint = lead & 0x7F >> length;
    size_t taken = 1;
    for (; taken < length && taken < text.size(); ++taken) {
        const auto trail = static_cast<unsigned char>(text[taken]);
        if (trail < low || trail > high) break;
        codePoint = codePoint << 6 | (trail & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    if (length == 1 || taken < length) return {kReplacementCharacter, taken};
    return {codePoint, length};
}

namespace {

void AppendUtf16(std::u16string& out, char32_t codePoint)
{
    if (codePoint < kFirstSupplementary) {
        out += static_cast<char16_t>(codePoint);
        return;
    }
    const char32_t offset = codePoint - kFirstSupplementary;
    out += static_cast<char16_t>(kFirstHighSurrogate + (offset >> 10));
    out += static_cast<char16_t>(kFirstLowSurrogate + (offset & 0x3FF));
}

void AppendUtf8(std::string& out, char32_t codePoint)
{
    const size_t length = Utf8Length(codePoint);
    const char32_t leadMark = length == 1 ? 0 : 0xFF00 >> length;
    size_t shift = 6 * (length - 1);
    out += static_cast<char>(leadMark | codePoint >> shift);
    while (shift > 0) {
        shift -= 6;
        out += static_cast<char>(0x80 | (codePoint >> shift & 0x3F));
    }
}

/// One direction of the host's conversion.
template <typename From, typename To>
class Converter {
public:
    Converter(const char* from, const char* to, To invalid = kDefaultCharacter)
        : m_descriptor(iconv_open(to, from)), m_invalid(invalid)
    {
        if (reinterpret_cast<intptr_t>(m_descriptor) == -1)
            throw std::runtime_error(std::string("the host lacks the code page ") + from + " to " + to);
    }

    ~Converter() { iconv_close(m_descriptor); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::basic_string<To> Convert(std::basic_string_view<From> text)
    {
        // A byte gives one wide unit at most, and a wide unit four bytes at most, in GB18030.
        std::basic_string<To> out(text.size() * kMostOutPerIn, To{});
        size_t used = 0;
        while (!text.empty()) {
            if (ConvertPiece(text, out, used)) continue;
            out[used++] = m_invalid;
            text.remove_prefix(m_isCutShort ? CutLength(text) : CharacterLength(text));
        }
        out.resize(used);
        return out;
    }

private:
    static constexpr size_t kMostOutPerIn = sizeof(From) == 1 ? 1 : 4;

    static size_t CharacterLength(std::string_view) { return 1; }
    static size_t CharacterLength(std::u16string_view text) { return DecodeUtf16(text).length; }

    /// Of the last character, which the host waits to see more of. A character cut short is one replacement,
    /// as in UTF-8, unless its bytes could not go on: the host waits for the fourth byte of a GB18030
    /// sequence without looking at its third, which must be a lead byte.
    static size_t CutLength(std::string_view text)
    {
        const auto third = text.size() < 3 ? 0x81 : static_cast<unsigned char>(text[2]);
        return third >= 0x81 && third <= 0xFE ? text.size() : 1;
    }
    static size_t CutLength(std::u16string_view text) { return CharacterLength(text); }

    /// Takes what it converts off the text. False when it stands at a character that it cannot convert.
    bool ConvertPiece(std::basic_string_view<From>& text, std::basic_string<To>& out, size_t& used)
    {
        // The host reads far ahead before it reports such a character, and would do so again for each one.
        constexpr size_t kPieceLength = 64;
        const size_t length = std::min(text.size(), kPieceLength);

        auto* source = reinterpret_cast<char*>(const_cast<From*>(text.data()));
        auto* target = reinterpret_cast<char*>(out.data() + used);
        size_t sourceLeft = length * sizeof(From);
        size_t targetLeft = (out.size() - used) * sizeof(To);
        const bool isFailed =
            iconv(m_descriptor, &source, &sourceLeft, &target, &targetLeft) == static_cast<size_t>(-1);
        m_isCutShort = isFailed && errno == EINVAL && length == text.size();
        const size_t taken = length - sourceLeft / sizeof(From);
        text.remove_prefix(taken);
        used = out.size() - targetLeft / sizeof(To);
        return taken > 0;
    }

    iconv_t m_descriptor;
    const To m_invalid;
    /// The last piece ends in the middle of a character.
    bool m_isCutShort = false;
};

} // namespace

std::u16string AnsiToWide(std::string_view text, char16_t invalid)
{
    text = BeforeNul(text);
    if (std::ranges::all_of(text, IsAscii)) return {text.begin(), text.end()};
    return Converter<char, char16_t>(kAnsiEncoding, kWideEncoding, invalid).Convert(text);
}

std::u16string Gb18030ToWide(std::string_view text)
{
    text = BeforeNul(text);
    if (std::ranges::all_of(text, IsAscii)) return {text.begin(), text.end()};
    return Converter<char, char16_t>(kGb18030Encoding, kWideEncoding,
                                     static_cast<char16_t>(kReplacementCharacter))
        .Convert(text);
}

std::string WideToAnsi(std::u16string_view text)
{
    text = BeforeNul(text);
    if (std::ranges::all_of(text, IsAscii)) return {text.begin(), text.end()};
    return Converter<char16_t, char>(kWideEncoding, kAnsiEncoding).Convert(text);
}

std::string WideToGb18030(std::u16string_view text)
{
    text = BeforeNul(text);
    if (std::ranges::all_of(text, IsAscii)) return {text.begin(), text.end()};
    // GB18030 has bytes for U+FFFD too, so a lone surrogate becomes that, as in UTF-8.
    std::u16string whole;
    whole.reserve(text.size());
    for (std::u16string_view rest = text; !rest.empty();) {
        const DecodedCharacter character = DecodeUtf16(rest);
        AppendUtf16(whole, character.codePoint);
        rest.remove_prefix(character.length);
    }
    return Converter<char16_t, char>(kWideEncoding, kGb18030Encoding).Convert(whole);
}

std::u16string Utf8ToWide(std::string_view text)
{
    text = BeforeNul(text);
    std::u16string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const DecodedCharacter character = DecodeUtf8(text);
        AppendUtf16(out, character.codePoint);
        text.remove_prefix(character.length);
    }
    return out;
}

std::string WideToUtf8(std::u16string_view text)
{
    text = BeforeNul(text);
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const DecodedCharacter character = DecodeUtf16(text);
        AppendUtf8(out, character.codePoint);
        text.remove_prefix(character.length);
    }
    return out;
}
