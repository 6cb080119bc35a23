#include "foundation/Wbxml.h"

#include "foundation/ByteReader.h"
#include "foundation/Text.h"
#include "platform/kernel/Utf16.h"

#include <cstdlib>
#include <memory>

#include <wbxml/wbxml.h>
#include <wbxml/wbxml_conv.h>

namespace {

constexpr int kMaxDepth = 128;
constexpr int kMaxElements = 5'000;
constexpr int kMaxAttributeTokens = 256; ///< Of one element.
constexpr int kMaxTokens = 30'000;
constexpr size_t kMaxTextSize = size_t{4} << 20;

/// The number by which a deck names UTF-8.
constexpr uint32_t kUtf8Charset = 106;

/// The tokens that mean the same among tags and among attributes.
enum Token : uint8_t {
    kEnd = 0x01,
    kEntity = 0x02,
    kInlineString = 0x03,
    kLiteral = 0x04, ///< A name from the string table. As a tag it may carry the two flags.
    kEscapedInlineVariable = 0x40,
    kUnescapedInlineVariable = 0x41,
    kPlainInlineVariable = 0x42,
    kInstruction = 0x43,
    kEscapedTableVariable = 0x80,
    kUnescapedTableVariable = 0x81,
    kPlainTableVariable = 0x82,
    kTableString = 0x83,
    kOpaque = 0xC3
};

constexpr uint8_t kHasAttributes = 0x80;
constexpr uint8_t kHasContent = 0x40;
constexpr uint8_t kIdentityMask = 0x3F;
constexpr uint8_t kFirstAttributeValue = 0x80;

bool IsTag(uint8_t token)
{
    return (token & kIdentityMask) >= kLiteral;
}

bool IsAttributeStart(uint8_t token)
{
    return token == kLiteral || (token < kFirstAttributeValue && (token & kIdentityMask) > kLiteral);
}

bool IsAttributeValue(uint8_t token)
{
    return token >= kFirstAttributeValue && (token & kIdentityMask) > kLiteral;
}

/// Walks a deck before the converter gets it. The converter recurses for every level, takes quadratic time
/// over siblings and attributes, copies a table string for every reference and aborts at an entity that is
/// no character, so a small deck could crash or stall it.
///
/// The walk is strict, so that the converter cannot read the same bytes in another way: only WML, which has
/// one code page, and only in a character set whose strings end with one zero byte.
class DeckChecker {
public:
    explicit DeckChecker(ByteView body) : m_body(body), m_reader(body) {}

    /// The size of the deck up to the end of its root element. Nothing when it is not safe to convert.
    std::optional<size_t> Check()
    {
        if (!CheckHeader()) return std::nullopt;
        uint8_t token = m_reader.U8();
        for (; token == kInstruction; token = m_reader.U8()) {
            if (!CheckAttributes()) return std::nullopt;
        }
        if (!IsTag(token) || !CheckElement(token, 1) || !IsWithinLimits()) return std::nullopt;
        return m_reader.Position();
    }

    /// Once checked. UTF-8 unless the deck names another that the browser reads.
    Charset GetCharset() const { return ReadCharsetNumber(m_charset).value_or(Charset::Utf8); }

    /// The checked deck, said to be in UTF-8 when it is in another character set. The converter knows no
    /// other, but passes the strings of a deck in UTF-8 on as they are.
    Bytes TakeForConverter(size_t size) const
    {
        Bytes deck = ToBytes(m_body.first(size));
        if (GetCharset() == Charset::Utf8) return deck;
        const auto start = deck.begin() + static_cast<std::ptrdiff_t>(m_charsetStart);
        const auto end = deck.begin() + static_cast<std::ptrdiff_t>(m_charsetEnd);
        deck.insert(deck.erase(start, end), std::byte{kUtf8Charset});
        return deck;
    }

private:
    bool CheckHeader()
    {
        constexpr uint8_t kVersionWithoutCharset = 0;
        constexpr uint32_t kWmlTypes[] = {0x02, 0x04, 0x09, 0x0A};
        constexpr uint32_t kFirstWideCharset = 1000;
        constexpr uint32_t kLastWideCharset = 1019;

        const uint8_t version = m_reader.U8();
        const bool isTypeNamed = PeekByte() == 0;
        if (isTypeNamed) m_reader.Skip(1);
        const uint32_t type = ReadNumber();
        m_charsetStart = m_reader.Position();
        const uint32_t charset = version == kVersionWithoutCharset ? 0 : ReadNumber();
        m_charsetEnd = m_reader.Position();
        m_charset = charset;
        m_strings = m_reader.Text(ReadNumber());

        if (charset >= kFirstWideCharset && charset <= kLastWideCharset) return false;
        return isTypeNamed ? IsStartsWithNoCase(TableString(type), "-//WAPFORUM//DTD WML ")
                           : std::ranges::count(kWmlTypes, type) > 0;
    }

    bool CheckElement(uint8_t tag, int depth)
    {
        if (depth > kMaxDepth || ++m_elements > kMaxElements) return false;
        if ((tag & kIdentityMask) == kLiteral) TakeTableString();
        if ((tag & kHasAttributes) && !CheckAttributes()) return false;
        if (!(tag & kHasContent)) return true;

        for (uint8_t token = NextToken(); token != kEnd; token = NextToken()) {
            if (!IsWithinLimits() || !CheckContent(token, depth)) return false;
        }
        return true;
    }

    bool CheckContent(uint8_t token, int depth)
    {
        if (IsTag(token)) return CheckElement(token, depth + 1);
        return token == kInstruction ? CheckAttributes() : CheckText(token);
    }

    bool CheckAttributes()
    {
        if (!IsAttributeStart(PeekByte())) return false;
        const int lastToken = m_tokens + kMaxAttributeTokens;
        for (uint8_t token = NextToken(); token != kEnd; token = NextToken()) {
            if (token == kLiteral) TakeTableString();
            if (!IsAttributeStart(token) && !IsAttributeValue(token) && !CheckText(token)) return false;
            if (!IsWithinLimits() || m_tokens > lastToken) return false;
        }
        return true;
    }

    bool CheckText(uint8_t token)
    {
        switch (token) {
        case kEntity: return ReadNumber() <= kLastCodePoint;
        case kInlineString:
        case kEscapedInlineVariable:
        case kUnescapedInlineVariable:
        case kPlainInlineVariable: TakeInlineString(); return true;
        case kTableString:
        case kEscapedTableVariable:
        case kUnescapedTableVariable:
        case kPlainTableVariable: TakeTableString(); return true;
        case kOpaque: m_textSize += m_reader.Take(ReadNumber()).size(); return true;
        default: return false;
        }
    }

    bool IsWithinLimits() const
    {
        return !m_reader.Failed() && m_tokens <= kMaxTokens && m_textSize <= kMaxTextSize;
    }

    uint8_t PeekByte() const { return ByteReader(m_reader).U8(); }

    uint8_t NextToken()
    {
        ++m_tokens;
        return m_reader.U8();
    }

    /// Seven bits a byte, the most significant first, in 32 bits as the converter has them.
    uint32_t ReadNumber()
    {
        constexpr uint8_t kMoreFollow = 0x80;
        uint32_t number = 0;
        for (uint8_t byte = kMoreFollow; byte & kMoreFollow;) {
            byte = m_reader.U8();
            number = number << 7 | (byte & ~kMoreFollow);
        }
        return number;
    }

    std::string_view TableString(size_t offset) const
    {
        const std::string_view rest = m_strings.substr(std::min(offset, m_strings.size()));
        return rest.substr(0, rest.find('\0'));
    }

    void TakeTableString() { m_textSize += TableString(ReadNumber()).size(); }

    void TakeInlineString()
    {
        while (m_reader.U8() != 0)
            ++m_textSize;
    }

    const ByteView m_body;
    ByteReader m_reader;
    uint32_t m_charset = 0;
    size_t m_charsetStart = 0; ///< Where the number that names it lies in the header.
    size_t m_charsetEnd = 0;
    std::string_view m_strings;
    int m_elements = 0;
    int m_tokens = 0;
    size_t m_textSize = 0;
};

std::optional<std::string> Convert(Bytes deck)
{
    WBXMLConvWBXML2XML* created = nullptr;
    if (wbxml_conv_wbxml2xml_create(&created) != WBXML_OK) return std::nullopt;
    const std::unique_ptr<WBXMLConvWBXML2XML, decltype(&wbxml_conv_wbxml2xml_destroy)> converter(
        created, wbxml_conv_wbxml2xml_destroy);
    // Indenting would put blanks and lines into the text, and the converter trims text unless told not to.
    wbxml_conv_wbxml2xml_set_gen_type(converter.get(), WBXML_GEN_XML_COMPACT);
    wbxml_conv_wbxml2xml_enable_preserve_whitespaces(converter.get());

    WB_UTINY* output = nullptr;
    WB_ULONG length = 0;
    const WBXMLError result =
        wbxml_conv_wbxml2xml_run(converter.get(), reinterpret_cast<WB_UTINY*>(deck.data()),
                                 static_cast<WB_ULONG>(deck.size()), &output, &length);
    const std::unique_ptr<WB_UTINY, decltype(&std::free)> xml(output, std::free);
    if (result != WBXML_OK || !xml) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(xml.get()), length);
}

} // namespace

std::optional<std::string> WbxmlToXml(ByteView body)
{
    DeckChecker checker(body);
    const std::optional<size_t> size = checker.Check();
    return size ? Convert(checker.TakeForConverter(*size)) : std::nullopt;
}

Charset GetWbxmlCharset(ByteView body)
{
    DeckChecker checker(body);
    return checker.Check() ? checker.GetCharset() : Charset::Utf8;
}
