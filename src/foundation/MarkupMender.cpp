#include "foundation/MarkupMender.h"

#include "platform/kernel/Ascii.h"
#include "platform/kernel/Utf16.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {

/// No reference that a page means is longer; an `&` without its `;` this far on is the text `&`.
constexpr size_t kLongestReference = 32;

constexpr bool IsControl(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return value < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
}

/// U+FFFE and U+FFFF are EF BF BE and EF BF BF.
constexpr std::string_view kNoncharacterStart = "\xEF\xBF";

bool IsNoncharacterEnd(char byte)
{
    return byte == '\xBE' || byte == '\xBF';
}

bool IsNameStart(char byte)
{
    return IsAsciiLetter(static_cast<unsigned char>(byte)) || byte == '_' || byte == ':' ||
           static_cast<unsigned char>(byte) >= 0x80;
}

bool IsNameByte(char byte)
{
    return IsNameStart(byte) || IsAsciiDigit(static_cast<unsigned char>(byte)) || byte == '-' || byte == '.';
}

/// Tags of pages start with an ASCII letter; "<<返回" is text.
bool IsTagStart(char byte)
{
    return IsAsciiLetter(static_cast<unsigned char>(byte)) || byte == '/';
}

enum class Reference { Named, Numeric, None };

/// The kind of reference at the start of `text` (just after its `&`) and its length to the `;`. Nothing
/// while the text may still become one.
std::optional<std::pair<Reference, size_t>> ReadReference(std::string_view text, bool isLast)
{
    const bool isNumeric = text.starts_with('#');
    const bool isHex = isNumeric && text.size() > 1 && (text[1] == 'x' || text[1] == 'X');
    const size_t first = isHex ? 2 : isNumeric ? 1 : 0;
    for (size_t at = first; at < text.size() && at < kLongestReference; ++at) {
        const char byte = text[at];
        if (byte == ';' && at > first)
            return std::pair(isNumeric ? Reference::Numeric : Reference::Named, at + 1);
        const bool fits = isHex       ? IsHexDigit(static_cast<unsigned char>(byte))
                          : isNumeric ? IsAsciiDigit(static_cast<unsigned char>(byte))
                          : at == 0   ? IsNameStart(byte)
                                      : IsNameByte(byte);
        if (!fits) return std::pair(Reference::None, size_t{0});
    }
    if (!isLast && text.size() < kLongestReference) return std::nullopt;
    return std::pair(Reference::None, size_t{0});
}

/// A character that a page may hold as it is, or nothing for one that is dropped. What no character is,
/// a surrogate or past the last code point, stands in as U+FFFD.
std::optional<char32_t> ReadNumericReference(std::string_view digits)
{
    const bool isHex = digits.starts_with('x') || digits.starts_with('X');
    if (isHex) digits.remove_prefix(1);
    char32_t codePoint = 0;
    for (const char digit : digits) {
        const int value = isHex ? HexDigitValue(static_cast<unsigned char>(digit)) : digit - '0';
        codePoint = codePoint * (isHex ? 16 : 10) + static_cast<char32_t>(value);
        if (codePoint > kLastCodePoint) return kReplacementCharacter;
    }
    if (codePoint < 0x20 && codePoint != '\t' && codePoint != '\n' && codePoint != '\r') return std::nullopt;
    if (codePoint == 0xFFFE || codePoint == 0xFFFF) return std::nullopt;
    if (IsSurrogate(codePoint)) return kReplacementCharacter;
    return codePoint;
}

bool IsUtf16(std::string_view start)
{
    return start.starts_with("\xFE\xFF") || start.starts_with("\xFF\xFE") || start[0] == '\0' ||
           start[1] == '\0';
}

} // namespace

std::string MarkupMender::Mend(std::string_view piece, bool isLast)
{
    // Only the few bytes of an end that the last piece left undecided are held.
    std::string joined;
    if (!m_held.empty()) joined = std::exchange(m_held, {}) + std::string(piece);
    const std::string_view text = joined.empty() ? piece : joined;
    if (!m_isUtf16) {
        if (text.size() < 2 && !isLast) {
            m_held = text;
            return {};
        }
        m_isUtf16 = text.size() >= 2 && IsUtf16(text);
    }
    if (*m_isUtf16) return std::string(text);

    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t decisive = m_dashes > 0 ? at : FindDecisive(text, at);
        Pass(text.substr(at, decisive - at), out);
        at = decisive;
        if (at == text.size()) break;
        const std::optional<size_t> taken = MendCharacter(text, at, isLast, out);
        if (!taken) {
            m_held = text.substr(at);
            break;
        }
        at += *taken;
    }
    if (isLast && m_held.empty()) MendDashes({}, 0, out);
    return out;
}

size_t MarkupMender::FindDecisive(std::string_view text, size_t at) const
{
    // One bit for each state, set for the bytes that it must look at: those that may be mended or dropped
    // and those that may end it. Most of a page is none of them.
    static constexpr std::array<uint8_t, 256> kDecisive = [] {
        std::array<uint8_t, 256> table{};
        const auto mark = [&table](std::string_view bytes, std::initializer_list<State> states) {
            for (const State state : states) {
                for (const char byte : bytes)
                    table[static_cast<unsigned char>(byte)] |= 1 << static_cast<int>(state);
            }
        };
        constexpr uint8_t kEveryState = 0xFF;
        for (size_t byte = 0; byte < 0x20; ++byte) {
            if (IsControl(static_cast<char>(byte))) table[byte] = kEveryState;
        }
        table[static_cast<unsigned char>(kNoncharacterStart[0])] = kEveryState;
        mark("&<", {State::Text, State::Quoted});
        mark("\"'", {State::Tag, State::Quoted, State::Declaration});
        mark("-", {State::Comment});
        mark(">", {State::Tag, State::Section, State::Instruction, State::Declaration});
        mark("[]", {State::Declaration});
        return table;
    }();
    const int bit = 1 << static_cast<int>(m_state);
    while (at < text.size() && !(kDecisive[static_cast<unsigned char>(text[at])] & bit))
        ++at;
    return at;
}

/// Bytes that change nothing in the state.
void MarkupMender::Pass(std::string_view bytes, std::string& out)
{
    out += bytes;
    constexpr size_t kLongestEnd = 3;
    m_recent += bytes.substr(bytes.size() - std::min(bytes.size(), kLongestEnd));
    if (m_recent.size() > kLongestEnd) m_recent.erase(0, m_recent.size() - kLongestEnd);
}

std::optional<size_t> MarkupMender::MendCharacter(std::string_view text, size_t at, bool isLast,
                                                  std::string& out)
{
    const std::string_view rest = text.substr(at);
    const char byte = rest[0];
    if (IsControl(byte)) return 1;
    if (rest.starts_with(kNoncharacterStart[0])) {
        if (rest.size() < 3 && kNoncharacterStart.starts_with(rest) && !isLast) return std::nullopt;
        if (rest.size() >= 3 && rest.starts_with(kNoncharacterStart) && IsNoncharacterEnd(rest[2])) return 3;
    }

    const bool isMended = m_state == State::Text || m_state == State::Quoted;
    if (isMended && byte == '&') {
        const auto reference = ReadReference(rest.substr(1), isLast);
        if (!reference) return std::nullopt;
        const auto [kind, length] = *reference;
        if (kind == Reference::None) {
            out += "&amp;";
            return 1;
        }
        if (kind == Reference::Named) {
            out += rest.substr(0, length + 1);
        } else if (const std::optional<char32_t> character =
                       ReadNumericReference(rest.substr(2, length - 2))) {
            out += "&#" + std::to_string(static_cast<uint32_t>(*character)) + ";";
        }
        return length + 1;
    }
    if (m_state == State::Quoted && byte == '<') {
        out += "&lt;";
        return 1;
    }
    if (m_state == State::Text && byte == '<') return MendMarkupStart(text, at, isLast, out);
    if (m_state == State::Comment && (byte == '-' || m_dashes > 0)) return MendDashes(text, at, out);

    PassMarkup(byte, out);
    return 1;
}

std::optional<size_t> MarkupMender::MendMarkupStart(std::string_view text, size_t at, bool isLast,
                                                    std::string& out)
{
    constexpr std::string_view kComment = "<!--";
    constexpr std::string_view kSection = "<![CDATA[";
    constexpr std::string_view kDoctype = "<!DOCTYPE";
    const std::string_view rest = text.substr(at);
    if (rest.size() < 2) {
        if (!isLast) return std::nullopt;
        out += "&lt;";
        return 1;
    }

    const char next = rest[1];
    if (IsTagStart(next)) {
        Enter(State::Tag);
        out += '<';
        return 1;
    }
    if (next == '?') {
        Enter(State::Instruction);
        out += "<?";
        return 2;
    }
    if (next != '!') {
        out += "&lt;";
        return 1;
    }
    for (const std::string_view opener : {kComment, kSection}) {
        if (rest.size() < opener.size() && opener.starts_with(rest) && !isLast) return std::nullopt;
        if (!rest.starts_with(opener)) continue;
        Enter(opener == kComment ? State::Comment : State::Section);
        out += opener;
        return opener.size();
    }
    // Pages write the doctype in any case; the parser knows it only in capitals.
    const std::string_view start = rest.substr(0, kDoctype.size());
    if (start.size() < kDoctype.size() && EqualsNoCase(start, kDoctype.substr(0, start.size())) && !isLast)
        return std::nullopt;
    if (!EqualsNoCase(start, kDoctype)) {
        out += "&lt;!";
        return 2;
    }
    Enter(State::Declaration);
    out += kDoctype;
    return kDoctype.size();
}

/// The dashes of a comment from `at`, and the byte after them, which decides what they are: two or more
/// before a `>` end the comment, and any others are parted by blanks, since the parser takes no `--` inside
/// one. Dashes at the end of `text` wait for the next piece, except at the end of the page.
size_t MarkupMender::MendDashes(std::string_view text, size_t at, std::string& out)
{
    const size_t end = std::min(text.find_first_not_of('-', at), text.size());
    m_dashes += end - at;
    if (end == text.size() && !text.empty()) return end - at;

    const bool isEnd = end < text.size() && text[end] == '>' && m_dashes >= 2;
    for (size_t dash = isEnd ? 2 : 0; dash < m_dashes; ++dash)
        out += "- ";
    m_dashes = 0;
    if (!isEnd) return end - at;
    out += "-->";
    m_state = State::Text;
    return end - at + 1;
}

/// Outside text and attribute values, only where the markup ends matters.
void MarkupMender::PassMarkup(char byte, std::string& out)
{
    out += byte;
    const auto endsWith = [this, byte](std::string_view end) {
        m_recent += byte;
        if (m_recent.size() > end.size()) m_recent.erase(0, m_recent.size() - end.size());
        return m_recent == end;
    };
    switch (m_state) {
    case State::Text: break;
    case State::Tag:
        if (byte == '"' || byte == '\'') {
            m_quote = byte;
            m_state = State::Quoted;
        } else if (byte == '>') {
            m_state = State::Text;
        }
        break;
    case State::Quoted:
        if (byte == m_quote) m_state = State::Tag;
        break;
    case State::Comment: break;
    case State::Section:
        if (endsWith("]]>")) m_state = State::Text;
        break;
    case State::Instruction:
        if (endsWith("?>")) m_state = State::Text;
        break;
    case State::Declaration:
        if (m_quote != 0) {
            if (byte == m_quote) m_quote = 0;
        } else if (byte == '"' || byte == '\'') {
            m_quote = byte;
        } else if (byte == '[') {
            ++m_brackets;
        } else if (byte == ']') {
            --m_brackets;
        } else if (byte == '>' && m_brackets <= 0) {
            m_state = State::Text;
        }
        break;
    }
}

void MarkupMender::Enter(State state)
{
    m_state = state;
    m_quote = 0;
    m_brackets = 0;
    m_dashes = 0;
    m_recent.clear();
}
