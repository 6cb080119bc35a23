#include "foundation/MimeClass.h"

#include "foundation/ByteReader.h"
#include "foundation/Text.h"

#include <cstdlib>

#include <wbxml/wbxml.h>
#include <wbxml/wbxml_conv.h>
#include <zlib.h>

namespace {

struct ContentType {
    std::string_view prefix;
    ZQCMimeClass kind;
};

/// The first match decides, so "text/vnd.wap.wml" stands behind the types that begin with it.
constexpr ContentType kContentTypes[] = {
    {"image/gif", MIME_IMAGE},
    {"image/jpeg", MIME_IMAGE},
    {"image/jpg", MIME_IMAGE},
    {"image/png", MIME_IMAGE},
    {"image/bmp", MIME_IMAGE},
    {"image/x-bmp", MIME_IMAGE},
    {"image/tiff", MIME_IMAGE},
    {"application/x-jpg", MIME_IMAGE},
    {"application/x-png", MIME_IMAGE},
    {"application/x-tif", MIME_IMAGE},
    {"application/x-bmp", MIME_IMAGE},
    {"image/vnd.wap.wbmp", MIME_IMAGE},
    {"text/html", MIME_HTML},
    {"application/xhtml+xml", MIME_HTML},
    {"application/vnd.wap.xhtml+xml", MIME_HTML},
    {"application/vnd.wap.wmlc", MIME_WMLC},
    {"text/vnd.wap.wmls", MIME_WMLC},
    {"application/vnd.wap.wmlsc", MIME_WMLC},
    {"text/vnd.wap.wmlz", MIME_WMLZ},
    {"text/vnd.wap.wml", MIME_WML},
    {"application/zq-gbz", MIME_GBZ},
};

/// No deflate stream grows by more than this.
constexpr uint64_t kMaxInflateRatio = 1032;

} // namespace

ZQCMimeClass GetMimeClass(std::string_view contentType)
{
    for (const ContentType& type : kContentTypes) {
        if (IsStartsWithNoCase(contentType, type.prefix)) return type.kind;
    }
    return MIME_OTHER;
}

std::optional<Bytes> UncompressBuffer(ByteView body)
{
    ByteReader reader(body);
    const uLongf length = reader.U32();
    const ByteView stream = reader.Take(reader.Remaining());
    if (stream.empty() || length > stream.size() * kMaxInflateRatio) return std::nullopt;

    // With no room at all zlib would report success and drop a text of one byte.
    Bytes text(std::max<uLongf>(length, 1));
    uLongf produced = text.size();
    const int result = uncompress(reinterpret_cast<Bytef*>(text.data()), &produced,
                                  reinterpret_cast<const Bytef*>(stream.data()), stream.size());
    if (result != Z_OK || produced > length) return std::nullopt;
    text.resize(produced);
    return text;
}

std::optional<std::string> WbxmlToXml(ByteView body)
{
    WBXMLConvWBXML2XML* created = nullptr;
    if (body.empty() || wbxml_conv_wbxml2xml_create(&created) != WBXML_OK) return std::nullopt;
    const std::unique_ptr<WBXMLConvWBXML2XML, decltype(&wbxml_conv_wbxml2xml_destroy)> converter(
        created, wbxml_conv_wbxml2xml_destroy);
    wbxml_conv_wbxml2xml_set_gen_type(converter.get(), WBXML_GEN_XML_INDENT);
    wbxml_conv_wbxml2xml_set_indent(converter.get(), 1);

    Bytes input = ToBytes(body);
    WB_UTINY* output = nullptr;
    WB_ULONG length = 0;
    const WBXMLError result =
        wbxml_conv_wbxml2xml_run(converter.get(), reinterpret_cast<WB_UTINY*>(input.data()),
                                 static_cast<WB_ULONG>(input.size()), &output, &length);
    const std::unique_ptr<WB_UTINY, decltype(&std::free)> xml(output, std::free);
    if (result != WBXML_OK || !xml) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(xml.get()), length);
}
