#pragma once

#include "document/compiled/PageElement.h"
#include "foundation/ByteReader.h"

#include <memory>

class File;

/// Reads a compiled page into its tree, all at once or a number of records at a time. The parse keeps no
/// recursion of its own, so a deep page costs no stack, and a large one may be read in several turns.
class PageParser {
public:
    enum class Progress {
        Reading,  ///< There is more to read.
        Done,     ///< The whole page is sound.
        Failed,   ///< The page is damaged; what was read means nothing.
        TooLarge, ///< The page has more nodes than a tree may hold; the tree holds those before the limit.
    };

    /// `page` stays the caller's until the parse has ended. A page read in parts is written to the temporary
    /// file as it is read, and Parse writes it whole before it begins.
    PageParser(ByteView page, PageParseOptions options);
    ~PageParser();
    PageParser(const PageParser&) = delete;
    PageParser& operator=(const PageParser&) = delete;

    std::optional<ZQCPageElement> Parse();
    /// Reads up to `records` elements, or stops once `bytes` of the page have been read.
    Progress Read(size_t records, size_t bytes);
    /// After Done or TooLarge: the root, with the page's elements as its children.
    ZQCPageElement TakeRoot() { return std::move(*m_root); }
    /// While the parse goes on: the root, with the elements that have been read so far.
    const ZQCPageElement& GetRoot() const { return *m_root; }

private:
    struct Header {
        ElementId id;
        size_t attrLength;
        size_t contentLength;
    };
    /// A container whose children are being read, with the position where its content ends.
    struct OpenElement {
        ZQCPageElement* element;
        size_t end;
    };

    Progress ReadRecords(size_t records, size_t bytes);
    void Begin();
    /// Up to `end` of the page.
    void WriteTemp(size_t end);
    /// Ends the open container that the read position has reached the end of.
    Progress CloseElement();
    bool ReadElement();
    Progress End(Progress progress);
    std::optional<Header> ReadHeader();
    /// Into m_attrs.
    bool ReadAttrs(ByteView block);
    /// Of the next element and its attributes. False when they would make the page too large.
    bool CountNodes(size_t count);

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
    bool m_isTooLarge = false;
    std::optional<Progress> m_end;
    std::unique_ptr<File> m_temp;
    size_t m_written = 0; ///< Of the page, to the temporary file.
    size_t m_nodeCount = 0;
    /// Its address stays while the tree grows, as those of the open containers do: each lies in the
    /// children of the one before it, and only the last of them is given children.
    std::unique_ptr<ZQCPageElement> m_root = std::make_unique<ZQCPageElement>();
    std::vector<OpenElement> m_open;  ///< The root first.
    std::vector<ZQCPageAttr> m_attrs; ///< Collects an element's, so that it allocates for them once.
};
