#pragma once

#include "document/compiled/PageAttr.h"
#include "platform/Types.h"

#include <optional>

struct PageParseOptions {
    bool dump = false;      ///< Lists the records, and what is wrong with them, on the standard output.
    bool writeTemp = false; ///< Leaves the page's bytes in \Temp\temp.gbf.
};

/// An element of a compiled page with all that is in it; see docs/formats.md. It is a value: a copy is
/// deep, and nothing refers to the bytes that were parsed.
class ZQCPageElement {
public:
    /// No parsed element lies deeper than this, so a tree may be walked by recursion.
    static constexpr int kMaxDepth = 256;
    /// Of elements and attributes together. In memory each takes ten times its record, which packs to
    /// nothing.
    static constexpr size_t kMaxNodes = 1'000'000;

    explicit ZQCPageElement(ElementId id = ElementId::Root, ByteView content = {});

    /// A root with the page's elements as its children. Nothing unless the whole page is sound.
    static std::optional<ZQCPageElement> Parse(ByteView page, PageParseOptions options = {});
    /// Appends the element's record. An attribute that the record has no room for is left out.
    void Write(ByteWriter& out) const;

    ElementId GetId() const { return m_wId; }
    /// A leaf's content as text, up to its first zero character.
    std::u16string GetContentText() const;

    // Of a repeated attribute the last one counts. An empty text counts as absent.

    bool HasAttr(AttrId id) const { return FindAttr(id) != nullptr; }
    const ZQCPageAttr* FindAttr(AttrId id) const;
    int GetInt(AttrId id, int fallback = 0) const;
    int GetUnsigned(AttrId id, int fallback = 0) const;
    bool GetFlag(AttrId id) const { return GetInt(id) != 0; }
    const std::u16string& GetText(AttrId id) const;
    /// Nothing when it is absent or -1.
    std::optional<COLORREF> GetColor(AttrId id) const;
    const std::vector<ZQCPageAttr>& GetAttrs() const { return m_attrs; }

    const std::vector<ZQCPageElement>& GetChildren() const { return m_children; }
    /// The first one.
    const ZQCPageElement* FindChild(ElementId id) const;

    /// Gives this element, so that calls can be chained.
    ZQCPageElement& NewAttr(AttrId id, int number);
    ZQCPageElement& NewAttr(AttrId id, std::u16string_view text);
    /// Gives the child, which stays in its place until the next one is added.
    ZQCPageElement& AddChild(ZQCPageElement child);
    ZQCPageElement& AddChild(ElementId id, std::u16string_view contentText = {});
    void DeleteChildren() { m_children.clear(); }

private:
    friend class PageParser;

    ElementId m_wId;
    Bytes m_content;
    std::vector<ZQCPageAttr> m_attrs;
    std::vector<ZQCPageElement> m_children;
};
