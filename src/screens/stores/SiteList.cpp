#include "screens/stores/SiteList.h"

#include "foundation/Files.h"
#include "foundation/HostSuffix.h"
#include "screens/stores/StoredText.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr std::u16string_view kFileName = u"Site.dat";
constexpr uint32_t kHeaderSize = 32;

/// The text that the header's next offset and size point at. Nothing when it lies outside the record.
std::optional<std::u16string> ReadField(ByteReader& header, ByteView record)
{
    ByteReader reader(record);
    reader.Skip(header.U32());
    const uint32_t size = header.U32();
    const ByteView field = reader.Take(size);
    if (size > 0 && reader.Failed()) return std::nullopt;
    return TextOfField(field);
}

/// Takes the first record off `data`. Nothing when it is damaged.
std::optional<ZQCSiteEntry> EntryFromRecord(ByteView& data)
{
    ByteReader header(data);
    const uint32_t headerSize = header.U32();
    const uint32_t size = header.U32();
    if (headerSize != kHeaderSize || size < kHeaderSize || size > data.size()) return std::nullopt;

    const ByteView record = data.first(size);
    data = data.subspan(size);
    const int kind = header.I32();
    const int useCount = header.I32();
    std::optional<std::u16string> label = ReadField(header, record);
    std::optional<std::u16string> text = ReadField(header, record);
    if (!label || !text) return std::nullopt;
    return ZQCSiteEntry{kind, useCount, std::move(*label), std::move(*text)};
}

uint32_t SizeWithTerminator(std::u16string_view text)
{
    return static_cast<uint32_t>((text.size() + 1) * sizeof(char16_t));
}

void BuildSiteRecord(ByteWriter& writer, const ZQCSiteEntry& entry)
{
    const uint32_t labelSize = SizeWithTerminator(entry.m_strLabel);
    const uint32_t textSize = SizeWithTerminator(entry.m_strText);
    writer.U32(kHeaderSize);
    writer.U32(kHeaderSize + labelSize + textSize);
    writer.I32(entry.m_nKind);
    writer.I32(entry.m_nUseCount);
    writer.U32(kHeaderSize);
    writer.U32(labelSize);
    writer.U32(kHeaderSize + labelSize);
    writer.U32(textSize);
    writer.Utf16(entry.m_strLabel + u'\0');
    writer.Utf16(entry.m_strText + u'\0');
}

/// The places that are left in the two groups.
struct Room {
    int addresses;
    int searches;

    bool Take(const ZQCSiteEntry& entry) { return --(entry.IsAddress() ? addresses : searches) >= 0; }
};

} // namespace

ZQCSiteList::ZQCSiteList(int maxAddresses, int maxSearches)
    : m_nMaxAddresses(maxAddresses), m_nMaxSearches(maxSearches), m_file(kFileName)
{
}

void ZQCSiteList::Load()
{
    const Bytes data = m_file.Read();
    ByteView rest = data;
    Room room{m_nMaxAddresses, m_nMaxSearches};
    while (std::optional<ZQCSiteEntry> entry = EntryFromRecord(rest)) {
        if (room.Take(*entry)) m_vecEntries.push_back(std::move(*entry));
    }
    m_file.SetLoadedContent(Build());
}

bool ZQCSiteList::Save()
{
    return m_file.Write(Build());
}

bool ZQCSiteList::SaveLater(std::function<void(bool)> done)
{
    return m_file.WriteLater(Build(), std::move(done));
}

Bytes ZQCSiteList::Build() const
{
    ByteWriter writer;
    for (const ZQCSiteEntry& entry : m_vecEntries)
        BuildSiteRecord(writer, entry);
    return writer.Release();
}

bool ZQCSiteList::DeleteFile()
{
    return ZQCStoreFile(kFileName).Delete();
}

ZQCSiteEntry ZQCSiteList::Submit(std::u16string_view text)
{
    Trim();
    ZQCSiteEntry* known = Find(text);
    if (known && known->m_nUseCount < std::numeric_limits<int>::max()) ++known->m_nUseCount;
    ZQCSiteEntry entry = known ? *known : Add(text);
    Sort();
    return entry;
}

bool ZQCSiteList::SetLabel(std::u16string_view text, std::u16string_view title)
{
    ZQCSiteEntry* entry = Find(text);
    if (!entry || text.empty() || title.empty()) return false;
    entry->m_strLabel = title;
    return true;
}

ZQCSiteEntry& ZQCSiteList::Add(std::u16string_view text, std::u16string_view label, int useCount)
{
    ZQCSiteEntry& entry = m_vecEntries.emplace_back();
    entry.m_nKind = IsUrlLike(text) ? ZQCSiteEntry::kAddress : MatchGenericSuffix(text);
    entry.m_nUseCount = useCount;
    entry.m_strLabel = label;
    entry.m_strText = text;
    if (label.empty()) entry.m_strLabel = entry.IsAddress() ? u"<空>" : u"搜索";
    return entry;
}

/// An exchange sort, whose order of equally used entries the rows show and the file keeps: each place takes
/// the more used entry of every later place in turn.
void ZQCSiteList::Sort()
{
    for (auto first = m_vecEntries.begin(); first != m_vecEntries.end(); ++first) {
        for (auto later = std::next(first); later != m_vecEntries.end(); ++later) {
            if (first->m_nUseCount < later->m_nUseCount) std::swap(*first, *later);
        }
    }
}

void ZQCSiteList::Trim()
{
    Room room{m_nMaxAddresses - 1, m_nMaxSearches - 1};
    for (auto entry = m_vecEntries.begin(); entry != m_vecEntries.end();)
        entry = room.Take(*entry) ? entry + 1 : m_vecEntries.erase(entry);
}

ZQCSiteEntry* ZQCSiteList::Find(std::u16string_view text)
{
    const auto found = std::ranges::find(m_vecEntries, text, &ZQCSiteEntry::m_strText);
    return found == m_vecEntries.end() ? nullptr : &*found;
}
