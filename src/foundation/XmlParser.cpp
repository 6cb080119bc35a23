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
/// Each time as much again has come of an unfinished token, the parser reads all of it once more, in one
/// turn of whoever gives the pieces. Past this length that one reading is long enough to be felt, and no
/// tag, comment or attribute of a page is so long unless the server is broken or hostile, so the parse
/// ends there instead.
constexpr uint64_t kLongestToken = uint64_t{2} << 20;
/// Reading a token again on the chance that a piece ends it may take the reading up to this many times
/// what has been given; the holding alone stays near twice.
constexpr uint64_t kGuessedReading = 2;

/// Tags, comments, declarations and sections, the tokens that grow long, all end with this byte.
bool MayEndToken(ByteView piece)
{
    return AsText(piece).find('>') != std::string_view::npos;
}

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
    if (m_isTokenTooLong || GetUnfinished() > kLongestToken) {
        m_isTokenTooLong = true;
        m_held.clear();
        return false;
    }
    if (!isLast && IsHeldBack(piece)) {
        m_held.append(AsText(piece));
        return true;
    }
    if (m_held.empty()) return Give(piece, isLast);

    m_held.append(AsText(piece));
    const std::string held = std::exchange(m_held, {});
    return Give(AsBytes(held), isLast);
}

uint64_t XmlParser::GetUnfinished() const
{
    return m_given - std::min(m_reported, m_given);
}

/// While the unfinished token is long, what comes waits until it is as long as that token, so that the
/// token is read again only when the work has doubled, and never past the longest token. A piece that may
/// end the token is given at once all the same, for a page that stalls must show what came after it; but
/// only while such guesses keep the reading within kGuessedReading times what came, since a hostile
/// attribute may hold a '>' in every piece.
bool XmlParser::IsHeldBack(ByteView piece) const
{
    const uint64_t unfinished = GetUnfinished();
    const uint64_t come = m_held.size() + piece.size();
    const bool isLongToken = unfinished > kShortToken;
    const bool isDoubled = come >= unfinished;
    const bool outgrowsLongest = unfinished + come > kLongestToken;
    if (!isLongToken || isDoubled || outgrowsLongest) return false;

    const bool isGuessAffordable = m_readSize + unfinished + come <= kGuessedReading * (m_given + come);
    return !(MayEndToken(piece) && isGuessAffordable);
}

bool XmlParser::Give(ByteView piece, bool isLast)
{
    m_readSize += GetUnfinished() + piece.size();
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

bool XmlParser::IsEndMissing() const
{
    const XML_Error error = XML_GetErrorCode(m_parser);
    return !m_isTokenTooLong && (error == XML_ERROR_NO_ELEMENTS || error == XML_ERROR_UNCLOSED_TOKEN ||
                                 error == XML_ERROR_PARTIAL_CHAR);
}

std::string XmlParser::DescribeError() const
{
    if (m_isTokenTooLong)
        return "token too long at line " + std::to_string(XML_GetCurrentLineNumber(m_parser));
    const XML_LChar* reason = XML_ErrorString(XML_GetErrorCode(m_parser));
    return std::string(reason ? reason : "no error") + " at line " +
           std::to_string(XML_GetCurrentLineNumber(m_parser));
}
