#include "foundation/XmlParser.h"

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

} // namespace

XmlParser::XmlParser(Handlers handlers, XmlEncoding encoding)
    : m_parser(CreateParser(encoding)), m_handlers(std::move(handlers))
{
    XML_SetUserData(m_parser, this);
    XML_SetStartElementHandler(m_parser, [](void* userData, const XML_Char* name, const XML_Char** pairs) {
        XmlParser& self = Self(userData);
        self.m_attributes.clear();
        for (; *pairs; pairs += 2)
            self.m_attributes.push_back({Wide(pairs[0]), Wide(pairs[1])});
        self.m_handlers.startElement(Wide(name), self.m_attributes);
    });
    XML_SetEndElementHandler(m_parser, [](void* userData, const XML_Char* name) {
        Self(userData).m_handlers.endElement(Wide(name));
    });
    if (!m_handlers.characterData) return;
    XML_SetCharacterDataHandler(m_parser, [](void* userData, const XML_Char* text, int length) {
        Self(userData).m_handlers.characterData({Wide(text), static_cast<size_t>(length)});
    });
}

XmlParser::~XmlParser()
{
    XML_ParserFree(m_parser);
}

bool XmlParser::Parse(ByteView piece, bool isLast)
{
    return XML_Parse(m_parser, AsText(piece).data(), Count(piece), isLast) == XML_STATUS_OK;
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
    const XML_LChar* reason = XML_ErrorString(XML_GetErrorCode(m_parser));
    return std::string(reason ? reason : "no error") + " at line " +
           std::to_string(XML_GetCurrentLineNumber(m_parser));
}
