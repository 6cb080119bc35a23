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
    ///
    /// The parser reads a token that a piece has cut from its start again with every piece that follows. So
    /// while such a token is long, the pieces are held until they are at least as long as it, and are given
    /// together: the work stays in proportion to the document however it is cut. A piece that may complete
    /// the token is given at once, as long as that keeps the work in proportion too. Text is reported as it
    /// comes. A token that goes on for more than 2 MiB over several pieces is an error.
    bool Parse(ByteView piece, bool isLast);

    /// The bytes that the parser has read, those of a token that it read again counted each time. However
    /// the document is cut, this stays within about three times what has been given.
    uint64_t GetReadSize() const { return m_readSize; }

    /// The error is that something stands before the XML declaration.
    bool IsDeclarationMisplaced() const;
    /// The error is that the document names an encoding that the parser does not know, such as GB2312.
    bool IsEncodingUnknown() const;

    /// The error is only that the document ends before its elements or its last token do: nothing follows
    /// it.
    bool IsEndMissing() const;

    /// Such as "mismatched tag at line 3".
    std::string DescribeError() const;

private:
    uint64_t GetUnfinished() const;
    bool IsHeldBack(ByteView piece) const;
    bool Give(ByteView piece, bool isLast);
    void NoteReported();

    XML_ParserStruct* m_parser;
    Handlers m_handlers;
    std::vector<XmlAttribute> m_attributes;

    std::string m_held;      ///< Come, not yet given.
    uint64_t m_given = 0;    ///< To the parser.
    uint64_t m_reported = 0; ///< The end of all that the parser has reported or passed over.
    uint64_t m_readSize = 0;
    bool m_isTokenTooLong = false;
};
