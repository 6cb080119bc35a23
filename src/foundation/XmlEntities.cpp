/*
 * Feeds expat a built-in list of entity declarations as if it were the DTD of the document being
 * parsed. The setup only registers a handler; expat calls it during the parse, and it runs the
 * list through a child parser that adds to the parent's entity table. The setup must come before
 * the first XML_Parse.
 */
#include "foundation/XmlEntities.h"

#include <string_view>

#include <expat.h>

namespace {

/// A soft hyphen is nothing: the text runs break lines without it.
constexpr std::string_view kDeclarations = "<!ENTITY nbsp '&#160;'><!ENTITY shy ''>"
                                           "<!ENTITY copy '&#169;'><!ENTITY reg '&#174;'>"
                                           "<!ENTITY trade '&#8482;'><!ENTITY middot '&#183;'>"
                                           "<!ENTITY bull '&#8226;'><!ENTITY hellip '&#8230;'>"
                                           "<!ENTITY mdash '&#8212;'><!ENTITY ndash '&#8211;'>"
                                           "<!ENTITY laquo '&#171;'><!ENTITY raquo '&#187;'>"
                                           "<!ENTITY lsquo '&#8216;'><!ENTITY rsquo '&#8217;'>"
                                           "<!ENTITY ldquo '&#8220;'><!ENTITY rdquo '&#8221;'>"
                                           "<!ENTITY deg '&#176;'><!ENTITY plusmn '&#177;'>"
                                           "<!ENTITY times '&#215;'><!ENTITY divide '&#247;'>"
                                           "<!ENTITY yen '&#165;'><!ENTITY pound '&#163;'>"
                                           "<!ENTITY euro '&#8364;'><!ENTITY cent '&#162;'>"
                                           "<!ENTITY sect '&#167;'><!ENTITY para '&#182;'>"
                                           "<!ENTITY larr '&#8592;'><!ENTITY rarr '&#8594;'>"
                                           "<!ENTITY uarr '&#8593;'><!ENTITY darr '&#8595;'>";

/// Stands in for the document's external subset, named or not; `context` is set for the other entities.
int ReadDeclarations(XML_Parser parser, const XML_Char* context, const XML_Char*, const XML_Char*,
                     const XML_Char*)
{
    // An external general entity arrives with a context; success without reading leaves it empty
    // and lets the parse go on.
    if (context) return XML_STATUS_OK;
    // With no encoding named, the child detects its own, so the ASCII list reads correctly even
    // inside a UTF-16 document.
    const XML_Parser subset = XML_ExternalEntityParserCreate(parser, nullptr, nullptr);
    if (!subset) return XML_STATUS_ERROR;
    const XML_Status status =
        XML_Parse(subset, kDeclarations.data(), static_cast<int>(kDeclarations.size()), XML_TRUE);
    XML_ParserFree(subset);
    // An error status, which is zero, stops the parent's parse as well.
    return status;
}

} // namespace

void DeclareCharacterEntities(XML_Parser parser)
{
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_ALWAYS);
    // Without this, expat would not call the handler for a document that has no doctype.
    XML_UseForeignDTD(parser, XML_TRUE);
    XML_SetExternalEntityRefHandler(parser, ReadDeclarations);
}
