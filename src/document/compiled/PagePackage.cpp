#include "document/compiled/PagePackage.h"

#include "document/compiled/Inflate.h"
#include "foundation/ByteReader.h"
#include "platform/kernel/Debug.h"

#include <limits>

namespace {

constexpr std::string_view kMagic{"xq1\0", 4};
constexpr size_t kPartCountOffset = 8;
constexpr size_t kHeaderSize = 10;
constexpr int kOffsetBits = 28;

PartType GetPartType(uint32_t entry, bool isFirst)
{
    switch (entry >> kOffsetBits) {
    case 0: return isFirst ? PartType::Page : PartType::Picture;
    case 1: return PartType::Page;
    case 2: return PartType::Picture;
    case 3: return PartType::KeyedPicture;
    default: return PartType::None;
    }
}

/// Nothing while the table is incomplete, and unless its parts follow one another within the package.
std::optional<std::vector<ZQCPackagePart>> ReadParts(ByteView body, size_t totalSize)
{
    ByteReader reader(body.subspan(kPartCountOffset));
    const size_t count = reader.U16();
    if (reader.Remaining() < count * sizeof(uint32_t)) return std::nullopt;

    std::vector<ZQCPackagePart> parts(count);
    size_t earliest = kHeaderSize + count * sizeof(uint32_t);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t entry = reader.U32();
        const uint32_t offset = entry & ((1U << kOffsetBits) - 1);
        if (offset < earliest || offset > totalSize) return std::nullopt;
        earliest = offset;

        parts[i] = {offset, static_cast<uint32_t>(totalSize - offset), GetPartType(entry, i == 0)};
        if (i > 0) parts[i - 1].m_nSize = offset - parts[i - 1].m_nOffset;
    }
    return parts;
}

bool HasArrived(const ZQCPackagePart& part, ByteView body)
{
    return size_t{part.m_nOffset} + part.m_nSize <= body.size();
}

SharedBytes UnpackPage(ByteView part, size_t index, size_t limit)
{
    ByteReader reader(part);
    const size_t length = reader.U32();
    std::optional<Bytes> page;
    if (length <= limit) page = InflateBuffer(reader.Take(reader.Remaining()), length, length);
    if (!page) {
        DebugPrint("Failed to unzip %d\n", index);
        return {};
    }
    const auto owner = std::make_shared<const Bytes>(std::move(*page));
    return {*owner, owner};
}

} // namespace

bool ZQCPagePackage::Feed(ByteView body, size_t totalSize, ZQCPackageStatus& status)
{
    if (body.size() <= kHeaderSize || totalSize < body.size()) return false;
    if (totalSize > std::numeric_limits<uint32_t>::max() || !AsText(body).starts_with(kMagic)) return false;

    status = {};
    if (!m_hasTable) {
        if (!ReadTable(body, totalSize)) return false;
        status.m_nState = PackageState::TableRead;
    }
    TakeCompleteParts(body, status);
    if (status.m_nCount == 0) DebugPrint("ID %d Count %d\n", status.m_nFirst, status.m_nCount);
    return status.m_nCount > 0;
}

bool ZQCPagePackage::Feed(ByteView package)
{
    ZQCPackageStatus status;
    return Feed(package, package.size(), status);
}

std::optional<size_t> ZQCPagePackage::GetUnpackedPagesSize(ByteView package)
{
    if (package.size() <= kHeaderSize || !AsText(package).starts_with(kMagic)) return std::nullopt;
    const std::optional<std::vector<ZQCPackagePart>> parts = ReadParts(package, package.size());
    if (!parts) return std::nullopt;
    size_t size = 0;
    for (const ZQCPackagePart& part : *parts) {
        if (part.m_nType == PartType::Page && part.m_nSize >= sizeof(uint32_t))
            size += ByteReader(package.subspan(part.m_nOffset, part.m_nSize)).U32();
    }
    return size;
}

bool ZQCPagePackage::ReadTable(ByteView body, size_t totalSize)
{
    std::optional<std::vector<ZQCPackagePart>> parts = ReadParts(body, totalSize);
    if (!parts) return false;

    m_vParts = std::move(*parts);
    m_nPageCount = std::ranges::count(m_vParts, PartType::Page, &ZQCPackagePart::m_nType);
    m_hasTable = true;
    return true;
}

void ZQCPagePackage::TakeCompleteParts(ByteView body, ZQCPackageStatus& status)
{
    while (m_nProcessed < m_vParts.size() && HasArrived(m_vParts[m_nProcessed], body)) {
        const size_t index = m_nProcessed++;
        ZQCPackagePart& part = m_vParts[index];
        const bool isPage = index < m_nPageCount;
        if (isPage) {
            const ByteView packed = body.subspan(part.m_nOffset, part.m_nSize);
            m_vPages.push_back(UnpackPage(packed, index, kMaxInflatedSize - m_unpackedSize));
            m_unpackedSize += m_vPages.back().bytes.size();
        }
        part.m_fDone = true;

        if (status.m_nCount++ == 0) status.m_nFirst = static_cast<int>(index);
        status.m_nState = isPage ? PackageState::NewPages : PackageState::NewResources;
        status.m_fNewPages |= isPage;
    }
}

void ZQCPagePackage::FreeParts()
{
    m_vParts.clear();
    m_vPages.clear();
    m_nPageCount = 0;
    m_nProcessed = 0;
    m_unpackedSize = 0;
    m_hasTable = false;
}

int ZQCPagePackage::GetPageCount() const
{
    return static_cast<int>(m_nPageCount);
}

SharedBytes ZQCPagePackage::GetPageData(int index) const
{
    return index >= 0 && index < Count(m_vPages) ? m_vPages[index] : SharedBytes();
}

bool ZQCPagePackage::ArePagesDone() const
{
    return HasResources() && m_vPages.size() == m_nPageCount;
}

uint32_t ZQCPagePackage::GetPagesSize() const
{
    return HasResources() ? m_vParts[m_nPageCount].m_nOffset - m_vParts.front().m_nOffset : 0;
}

std::optional<ZQCPackagePart> ZQCPagePackage::GetPart(int index) const
{
    if (index < 0 || index >= Count(m_vParts)) return std::nullopt;
    return m_vParts[index];
}

int ZQCPagePackage::GetResourceCount() const
{
    return static_cast<int>(m_vParts.size() - m_nPageCount);
}

ZQCPackagePart ZQCPagePackage::GetResource(int index) const
{
    const bool isResource = index >= static_cast<int>(m_nPageCount) && index < Count(m_vParts);
    return isResource ? m_vParts[index] : ZQCPackagePart();
}

ByteView ZQCPagePackage::GetResourceData(int index, ByteView body) const
{
    const ZQCPackagePart part = GetResource(index);
    return HasArrived(part, body) ? body.subspan(part.m_nOffset, part.m_nSize) : ByteView();
}
