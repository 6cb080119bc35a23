#include "foundation/XmlParser.h"

#include "foundation/XmlEntities.h"

#include <utility>

#include <expat.h>

namespace {

const char16_t* Wide(const XML_Char* text)
{
    static_assert(sizeof(XML_Char) == sizeof(char16_t));
    return reinterpret_cast<const char16_t*>(text);
}

XML_Parser CreateParser(XmlEncoding encoding)
{
    constexpr XML_Char kUtf8[] = {'U', 'T', 'F', '-', '8', 0};
    return XML_ParserCreate(encoding == XmlEncoding::Utf8 ? kUtf8 : nullptr);
}

XmlParser& Self(void* userData)
{
    return *static_cast<XmlParser*>(userData);
}

/// A token this short is read again at once: that costs less than holding what may end it.
constexpr uint64_t kShortToken = 256;
/// No page has a longer one that arrives in pieces. It is read again whenever what came after it is as long
/// as it, and that must stay a short stretch of work.
constexpr uint64_t kLongestToken = uint64_t{2} << 20;

} // namespace

XmlParser::XmlParser(Handlers handlers, XmlEncoding encoding)
    : m_parser(CreateParser(encoding)), m_handlers(std::move(handlers))
{
    XML_SetUserData(m_parser, this);
    // Declarations, comments and white space that no handler takes: only where they end matters here.
    XML_SetDefaultHandlerExpand(m_parser,
                                [](void* userData, const XML_Char*, int) { Self(userData).NoteReported(); });
    XML_SetStartElementHandler(m_parser, [](void* userData, const XML_Char* name, const XML_Char** pairs) {
        XmlParser& self = Self(userData);
        self.NoteReported();
        self.m_attributes.clear();
        for (; *pairs; pairs += 2)
            self.m_attributes.push_back({Wide(pairs[0]), Wide(pairs[1])});
        self.m_handlers.startElement(Wide(name), self.m_attributes);
    });
    XML_SetEndElementHandler(m_parser, [](void* userData, const XML_Char* name) {
        XmlParser& self = Self(userData);
        self.NoteReported();
        self.m_handlers.endElement(Wide(name));
    });
    DeclareCharacterEntities(m_parser);
    if (!m_handlers.characterData) return;
    // An entity that nobody declared shows as it was written.
    XML_SetSkippedEntityHandler(m_parser, [](void* userData, const XML_Char* name, int isParameter) {
        XmlParser& self = Self(userData);
        self.NoteReported();
        if (!isParameter) self.m_handlers.characterData(u"&" + std::u16string(Wide(name)) + u";");
    });
    XML_SetCharacterDataHandler(m_parser, [](void* userData, const XML_Char* text, int length) {
        XmlParser& self = Self(userData);
        self.NoteReported();
        self.m_handlers.characterData({Wide(text), static_cast<size_t>(length)});
    });
}

XmlParser::~XmlParser()
{
    XML_ParserFree(m_parser);
}

bool XmlParser::Parse(ByteView piece, bool isLast)
{
    const uint64_t unfinished = m_given - std::min(m_reported, m_given);
    if (m_isTokenTooLong || unfinished > kLongestToken) {
        m_isTokenTooLong = true;
        m_held.clear();
        return false;
    }
    const uint64_t come = m_held.size() + piece.size();
    if (!isLast && unfinished > kShortToken && come < unfinished && unfinished + come <= kLongestToken) {
        m_held.append(AsText(piece));
        return true;
    }
    if (m_held.empty()) return Give(piece, isLast);

    m_held.append(AsText(piece));
    const std::string held = std::exchange(m_held, {});
    return Give(AsBytes(held), isLast);
}

bool XmlParser::Give(ByteView piece, bool isLast)
{
    m_readSize += m_given - std::min(m_reported, m_given) + piece.size();
    m_given += piece.size();
    return XML_Parse(m_parser, AsText(piece).data(), Count(piece), isLast) == XML_STATUS_OK;
}

/// Called from every handler: the parser is done with all before the end of the event that it reports.
void XmlParser::NoteReported()
{
    const XML_Index start = XML_GetCurrentByteIndex(m_parser);
    if (start < 0) return;
    m_reported = std::max(m_reported, static_cast<uint64_t>(start) + XML_GetCurrentByteCount(m_parser));
}

bool XmlParser::IsDeclarationMisplaced() const
{
    return XML_GetErrorCode(m_parser) == XML_ERROR_MISPLACED_XML_PI;
}

bool XmlParser::IsEncodingUnknown() const
{
    return XML_GetErrorCode(m_parser) == XML_ERROR_UNKNOWN_ENCODING;
}

std::string XmlParser::DescribeError() const
{
    if (m_isTokenTooLong)
        return "token too long at line " + std::to_string(XML_GetCurrentLineNumber(m_parser));
    const XML_LChar* reason = XML_ErrorString(XML_GetErrorCode(m_parser));
    return std::string(reason ? reason : "no error") + " at line " +
           std::to_string(XML_GetCurrentLineNumber(m_parser));
}
