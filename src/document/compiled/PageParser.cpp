#include "document/compiled/PageParser.h"

#include "foundation/Files.h"
#include "foundation/Format.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/File.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

/// Not saved as a store is: nothing reads it back, so no page should wait for the disk on its account.
std::unique_ptr<File> OpenTempFile()
{
    constexpr std::u16string_view kPath = u"\\Temp\\temp.gbf";
    CreateDirectories(kPath);
    auto file = std::make_unique<File>();
    if (!file->Open(kPath, FileDisposition::OpenAlways, FileAccess::Write, FileShare::Read)) return nullptr;
    return file;
}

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

/// How many records lie back to back from `start` to `end`, as far as their headers say: a container's
/// children, which it may then hold without moving them as it grows. Damage shows later, in the parse.
size_t CountRecords(ByteView page, size_t start, size_t end)
{
    constexpr size_t kHeaderSize = 8;
    end = std::min(end, page.size());
    size_t count = 0;
    for (size_t position = start; position + kHeaderSize <= end && count < ZQCPageElement::kMaxNodes;
         ++count) {
        ByteReader header(page.subspan(position + 2, kHeaderSize - 2));
        const size_t attrLength = header.U16();
        position += kHeaderSize + attrLength + header.U32();
    }
    return count;
}

} // namespace

template <typename... Arguments>
void PageParser::Dump(std::string_view format, const Arguments&... arguments) const
{
    if (m_dump) std::fputs(Format(format, arguments...).c_str(), stdout);
}

PageParser::PageParser(ByteView page, PageParseOptions options)
    : m_page(page), m_reader(page), m_dump(options.dump)
{
    if (options.writeTemp) m_temp = OpenTempFile();
}

PageParser::~PageParser()
{
    if (m_temp) m_temp->SetEndOfFile();
}

std::optional<ZQCPageElement> PageParser::Parse()
{
    constexpr size_t kAll = std::numeric_limits<size_t>::max();
    WriteTemp(m_page.size());
    Progress progress = Progress::Reading;
    while (progress == Progress::Reading)
        progress = Read(kAll, kAll);
    if (progress != Progress::Done) return std::nullopt;
    return TakeRoot();
}

PageParser::Progress PageParser::Read(size_t records, size_t bytes)
{
    const Progress progress = ReadRecords(records, bytes);
    WriteTemp(std::max(m_written, std::min(m_reader.Position(), m_page.size())));
    return progress;
}

void PageParser::WriteTemp(size_t end)
{
    if (!m_temp) return;
    // Cut after each piece, so that the file holds this page alone even if the parse is never ended.
    const bool isWritten =
        m_temp->Write(m_page.subspan(m_written, end - m_written)) && m_temp->SetEndOfFile();
    m_written = end;
    if (!isWritten || m_end) m_temp.reset();
}

PageParser::Progress PageParser::ReadRecords(size_t records, size_t bytes)
{
    if (m_end) return *m_end;
    if (m_open.empty()) Begin();
    const size_t start = m_reader.Position();
    for (size_t count = 0; count < records && m_reader.Position() - start < bytes; ++count) {
        if (m_reader.Position() >= m_open.back().end) {
            if (const Progress progress = CloseElement(); progress != Progress::Reading) return progress;
        } else if (!ReadElement()) {
            return End(m_isTooLarge ? Progress::TooLarge : Progress::Failed);
        }
    }
    return Progress::Reading;
}

void PageParser::Begin()
{
    DumpSeparator();
    DumpSeparator();
    Dump("BuffAddr: 0x%08X, Len: 0x%08X\n", ToParam(m_page.data()), m_page.size());
    DumpSeparator();
    m_open.push_back({m_root.get(), m_page.size()});
    m_root->m_children.reserve(CountRecords(m_page, 0, m_page.size()));
}

PageParser::Progress PageParser::CloseElement()
{
    const OpenElement& open = m_open.back();
    const int depth = static_cast<int>(m_open.size()) - 1; // Of its children.
    if (m_reader.Position() != open.end) {
        Dump(depth == 0 ? "读完后与缓冲结尾不等\n" : "读完子元素后超过父节点结尾\n");
        return End(Progress::Failed);
    }
    if (depth == 0) return End(Progress::Done);
    DumpEndTag(open.element->GetId(), depth - 1);
    m_open.pop_back();
    return Progress::Reading;
}

PageParser::Progress PageParser::End(Progress progress)
{
    Dump(progress == Progress::Done ? "!!!Parsing succeed.\n" : "!!!Parsing is failed.\n");
    DumpSeparator();
    m_open.clear();
    m_end = progress;
    return progress;
}

bool PageParser::ReadElement()
{
    const int depth = static_cast<int>(m_open.size()) - 1;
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
    if (!ReadAttrs(attrs)) return false;
    // What came before it stays a tree that may be shown.
    if (!CountNodes(1 + m_attrs.size())) {
        m_isTooLarge = true;
        return false;
    }
    ZQCPageElement& element = m_open.back().element->m_children.emplace_back(header->id, content);
    element.m_attrs.assign(std::move_iterator(m_attrs.begin()), std::move_iterator(m_attrs.end()));
    if (IsContainer(header->id)) {
        m_open.push_back({&element, end});
        element.m_children.reserve(CountRecords(m_page, m_reader.Position(), end));
    } else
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

bool PageParser::ReadAttrs(ByteView block)
{
    ByteReader reader(block);
    m_attrs.clear();
    while (!reader.AtEnd())
        m_attrs.push_back(ReadAttr(reader));
    if (!reader.Failed()) return true;
    Dump("解析属性失败\n");
    return false;
}

bool PageParser::CountNodes(size_t count)
{
    m_nodeCount += count;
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
