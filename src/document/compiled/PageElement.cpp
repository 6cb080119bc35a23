#include "document/compiled/PageElement.h"

#include "document/compiled/PageParser.h"
#include "foundation/ByteReader.h"
#include "foundation/ByteWriter.h"

#include <cstring>
#include <limits>

namespace {

Bytes WriteAttrBlock(std::span<const ZQCPageAttr> attrs)
{
    ByteWriter block;
    for (const ZQCPageAttr& attr : attrs) {
        ByteWriter record;
        attr.Write(record);
        if (block.Size() + record.Size() <= std::numeric_limits<uint16_t>::max()) block.Append(record.View());
    }
    return block.Release();
}

/// Of whole units, looked at four at a time: the text of every paragraph goes through here.
size_t CountUnitsBeforeNul(ByteView bytes)
{
    constexpr uint64_t kLowBits = 0x0001'0001'0001'0001;
    constexpr uint64_t kHighBits = 0x8000'8000'8000'8000;
    constexpr size_t kUnitsAtOnce = sizeof(uint64_t) / sizeof(char16_t);
    const size_t units = bytes.size() / sizeof(char16_t);
    size_t unit = 0;
    for (; unit + kUnitsAtOnce <= units; unit += kUnitsAtOnce) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + unit * sizeof(char16_t), sizeof(word));
        // Not zero when one of the four is.
        if (((word - kLowBits) & ~word & kHighBits) != 0) break;
    }
    while (unit < units && (bytes[2 * unit] != std::byte{0} || bytes[2 * unit + 1] != std::byte{0}))
        ++unit;
    return unit;
}

} // namespace

ZQCPageElement::ZQCPageElement(ElementId id, ByteView content) : m_wId(id)
{
    if (!IsContainer(id)) m_content = ToBytes(content);
}

std::optional<ZQCPageElement> ZQCPageElement::Parse(ByteView page, PageParseOptions options)
{
    return PageParser(page, options).Parse();
}

void ZQCPageElement::Write(ByteWriter& out) const
{
    const Bytes attrs = WriteAttrBlock(m_attrs);
    ByteWriter children;
    for (const ZQCPageElement& child : m_children)
        child.Write(children);
    const ByteView content = IsContainer(m_wId) ? children.View() : m_content;

    out.U16(static_cast<uint16_t>(m_wId));
    out.U16(static_cast<uint16_t>(attrs.size()));
    out.U32(static_cast<uint32_t>(content.size()));
    out.Append(attrs);
    out.Append(content);
}

std::u16string ZQCPageElement::GetContentText() const
{
    return ByteReader(m_content).Utf16(CountUnitsBeforeNul(m_content));
}

const ZQCPageAttr* ZQCPageElement::FindAttr(AttrId id) const
{
    const auto found = std::find_if(m_attrs.rbegin(), m_attrs.rend(), [id](const ZQCPageAttr& attr) {
        return attr.GetId() == id && !(IsTextAttr(id) && attr.GetText().empty());
    });
    return found == m_attrs.rend() ? nullptr : &*found;
}

int ZQCPageElement::GetInt(AttrId id, int fallback) const
{
    const ZQCPageAttr* attr = FindAttr(id);
    return attr ? attr->GetInt() : fallback;
}

int ZQCPageElement::GetUnsigned(AttrId id, int fallback) const
{
    const ZQCPageAttr* attr = FindAttr(id);
    return attr ? attr->GetUnsigned() : fallback;
}

const std::u16string& ZQCPageElement::GetText(AttrId id) const
{
    static const std::u16string kAbsent;
    const ZQCPageAttr* attr = FindAttr(id);
    return attr ? attr->GetText() : kAbsent;
}

std::optional<COLORREF> ZQCPageElement::GetColor(AttrId id) const
{
    constexpr int kNoColor = -1;
    const int color = GetInt(id, kNoColor);
    if (color == kNoColor) return std::nullopt;
    return WebColor(static_cast<uint32_t>(color));
}

const ZQCPageElement* ZQCPageElement::FindChild(ElementId id) const
{
    const auto found = std::ranges::find(m_children, id, &ZQCPageElement::GetId);
    return found == m_children.end() ? nullptr : &*found;
}

ZQCPageElement& ZQCPageElement::NewAttr(AttrId id, int number)
{
    m_attrs.emplace_back(id, number);
    return *this;
}

ZQCPageElement& ZQCPageElement::NewAttr(AttrId id, std::u16string_view text)
{
    m_attrs.emplace_back(id, std::u16string(text));
    return *this;
}

ZQCPageElement& ZQCPageElement::AddChild(ZQCPageElement child)
{
    return m_children.emplace_back(std::move(child));
}

ZQCPageElement& ZQCPageElement::AddChild(ElementId id, std::u16string_view contentText)
{
    ByteWriter content;
    content.Utf16(contentText);
    return m_children.emplace_back(id, content.View());
}
