#pragma once

#include "platform/Types.h"

#include <functional>

struct XML_ParserStruct;

struct XmlAttribute {
    std::u16string_view name;
    std::u16string_view value;
};

/// In document order; valid only during the call that reports them.
using XmlAttributes = std::span<const XmlAttribute>;

enum class XmlEncoding {
    Declared,
    Utf8 ///< Whatever the document says.
};

/// A streaming parse of one document.
class XmlParser {
public:
    struct Handlers {
        std::function<void(std::u16string_view name, XmlAttributes attributes)> startElement;
        std::function<void(std::u16string_view name)> endElement;
        /// May be left empty. One text can arrive in several pieces.
        std::function<void(std::u16string_view text)> characterData = {};
    };

    explicit XmlParser(Handlers handlers, XmlEncoding encoding = XmlEncoding::Declared);
    ~XmlParser();
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    /// Takes the next piece. False from the first error on; what came before it has been reported.
    bool Parse(ByteView piece, bool isLast);

    /// The error is that something stands before the XML declaration.
    bool IsDeclarationMisplaced() const;
    /// The error is that the document names an encoding that the parser does not know, such as GB2312.
    bool IsEncodingUnknown() const;

    /// Such as "mismatched tag at line 3".
    std::string DescribeError() const;

private:
    XML_ParserStruct* m_parser;
    Handlers m_handlers;
    std::vector<XmlAttribute> m_attributes;
};
