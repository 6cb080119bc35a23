#include "document/compiled/PageParser.h"

#include "foundation/Format.h"
#include "platform/kernel/CodePage.h"

#include <cstdio>

namespace {

ZQCPageAttr ReadAttr(ByteReader& reader)
{
    const AttrId id{reader.U16()};
    if (IsTextAttr(id)) return {id, Utf8ToWide(reader.Text(reader.U16()))};
    switch (GetNumberSize(id)) {
    case 1: return {id, reader.U8()};
    case 2: return {id, reader.U16()};
    default: return {id, reader.I32()};
    }
}

} // namespace

template <typename... Arguments>
void PageParser::Dump(std::string_view format, const Arguments&... arguments) const
{
    if (m_dump) std::fputs(Format(format, arguments...).c_str(), stdout);
}

std::optional<ZQCPageElement> PageParser::Parse()
{
    DumpSeparator();
    DumpSeparator();
    Dump("BuffAddr: 0x%08X, Len: 0x%08X\n", ToParam(m_page.data()), m_page.size());
    DumpSeparator();

    ZQCPageElement root;
    const bool isSound = ReadChildren(root, m_page.size(), 0);
    Dump(isSound ? "!!!Parsing succeed.\n" : "!!!Parsing is failed.\n");
    DumpSeparator();
    if (!isSound) return std::nullopt;
    return root;
}

bool PageParser::ReadChildren(ZQCPageElement& parent, size_t end, int depth)
{
    while (m_reader.Position() < end) {
        if (!ReadElement(parent, depth)) return false;
    }
    if (m_reader.Position() == end) return true;
    Dump(depth == 0 ? "读完后与缓冲结尾不等\n" : "读完子元素后超过父节点结尾\n");
    return false;
}

bool PageParser::ReadElement(ZQCPageElement& parent, int depth)
{
    if (depth >= ZQCPageElement::kMaxDepth) {
        Dump("元素嵌套过深\n");
        return false;
    }
    const std::optional<Header> header = ReadHeader();
    if (!header) return false;
    DumpStartTag(*header, depth);

    const ByteView attrs = m_reader.Take(header->attrLength);
    const size_t end = m_reader.Position() + header->contentLength;
    const ByteView content = IsContainer(header->id) ? ByteView() : m_reader.Take(header->contentLength);
    ZQCPageElement& element = parent.m_children.emplace_back(header->id, content);
    if (!ReadAttrs(attrs, element) || !CountNodesOf(element) || !ReadChildren(element, end, depth + 1))
        return false;

    DumpEndTag(header->id, depth);
    return true;
}

std::optional<PageParser::Header> PageParser::ReadHeader()
{
    if (!HasRoom(sizeof(uint16_t), "读元素ID时越界：相对文件首地址0x%08X\n")) return std::nullopt;
    const ElementId id{m_reader.U16()};
    if (!HasRoom(sizeof(uint16_t), "读属性长度时越界：相对文件首地址0x%08X\n")) return std::nullopt;
    const size_t attrLength = m_reader.U16();
    if (!HasRoom(sizeof(uint32_t), "读内容长度时越界：相对文件首地址0x%08X\n")) return std::nullopt;
    const size_t contentLength = m_reader.U32();

    if (!HasRoomFor(attrLength, 0, "当前地址0x%08X+属性长度越界0x%08X\n") ||
        !HasRoomFor(contentLength, attrLength, "当前地址0x%08X+元素内容长度越界0x%08X\n"))
        return std::nullopt;
    return Header{id, attrLength, contentLength};
}

bool PageParser::ReadAttrs(ByteView block, ZQCPageElement& element)
{
    ByteReader reader(block);
    m_attrs.clear();
    while (!reader.AtEnd())
        m_attrs.push_back(ReadAttr(reader));
    if (reader.Failed()) {
        Dump("解析属性失败\n");
        return false;
    }
    element.m_attrs.assign(std::move_iterator(m_attrs.begin()), std::move_iterator(m_attrs.end()));
    return true;
}

bool PageParser::CountNodesOf(const ZQCPageElement& element)
{
    m_nodeCount += 1 + element.m_attrs.size();
    if (m_nodeCount <= ZQCPageElement::kMaxNodes) return true;
    Dump("添加子元素时内存不足\n");
    return false;
}

bool PageParser::HasRoom(size_t count, std::string_view complaint) const
{
    if (count <= m_reader.Remaining()) return true;
    Dump(complaint, m_reader.Position());
    return false;
}

bool PageParser::HasRoomFor(size_t length, size_t behind, std::string_view complaint) const
{
    if (length <= m_reader.Remaining() - behind) return true;
    Dump(complaint, ToParam(m_page.data() + m_reader.Position() + behind), length);
    return false;
}

void PageParser::DumpStartTag(const Header& header, int depth) const
{
    if (!m_dump) return;
    const size_t attrOffset = m_reader.Position();
    Dump("%s<%s (0x%X, 0x%X)(0x%X, 0x%X)>%s", std::string(depth, '\t'), FindPageElementName(header.id),
         attrOffset, header.attrLength, attrOffset + header.attrLength, header.contentLength,
         IsContainer(header.id) ? "\n" : "");
}

void PageParser::DumpEndTag(ElementId id, int depth) const
{
    if (m_dump) Dump("%s</%s>\n", std::string(IsContainer(id) ? depth : 0, '\t'), FindPageElementName(id));
}

void PageParser::DumpSeparator() const
{
    constexpr size_t kWidth = 106;
    if (m_dump) Dump("%s\n", std::string(kWidth, '='));
}
