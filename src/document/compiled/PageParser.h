#pragma once

#include "document/compiled/PageElement.h"
#include "foundation/ByteReader.h"

/// One run of ZQCPageElement::Parse.
class PageParser {
public:
    PageParser(ByteView page, bool dump) : m_page(page), m_reader(page), m_dump(dump) {}

    std::optional<ZQCPageElement> Parse();

private:
    struct Header {
        ElementId id;
        size_t attrLength;
        size_t contentLength;
    };

    bool ReadChildren(ZQCPageElement& parent, size_t end, int depth);
    bool ReadElement(ZQCPageElement& parent, int depth);
    std::optional<Header> ReadHeader();
    bool ReadAttrs(ByteView block, ZQCPageElement& element);
    /// False when they make the page too large.
    bool CountNodesOf(const ZQCPageElement& element);

    bool HasRoom(size_t count, std::string_view complaint) const;
    bool HasRoomFor(size_t length, size_t behind, std::string_view complaint) const;
    void DumpStartTag(const Header& header, int depth) const;
    void DumpEndTag(ElementId id, int depth) const;
    template <typename... Arguments>
    void Dump(std::string_view format, const Arguments&... arguments) const;
    void DumpSeparator() const;

    ByteView m_page;
    ByteReader m_reader;
    bool m_dump;
    size_t m_nodeCount = 0;
    std::vector<ZQCPageAttr> m_attrs; ///< Collects an element's, so that it allocates for them once.
};
