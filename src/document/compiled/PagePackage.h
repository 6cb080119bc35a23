#pragma once

#include "net/BufferList.h"

#include <optional>
#include <vector>

enum class PartType { None, Page, Picture, KeyedPicture };

struct ZQCPackagePart {
    uint32_t m_nOffset = 0;
    uint32_t m_nSize = 0;
    PartType m_nType = PartType::None;
    bool m_fDone = false;
};

/// The furthest thing that one call of Feed brought.
enum class PackageState { Unchanged, TableRead, NewPages, NewResources };

struct ZQCPackageStatus {
    PackageState m_nState = PackageState::Unchanged;
    bool m_fNewPages = false;
    /// The parts that became complete: pages below the page count, resources from it on.
    int m_nFirst = -1;
    int m_nCount = 0;
};

/// Reads a package of compiled pages and their pictures while it arrives; see docs/formats.md.
/// Indexes count all parts, so the first resource has the index GetPageCount().
///
/// It belongs to the thread that feeds it. The pages that it gives out may go to any other.
class ZQCPagePackage {
public:
    /// Reports the parts that became complete since the last call, and is true when there are any.
    /// `body` always starts at the package's first byte and stays the caller's.
    bool Feed(ByteView body, size_t totalSize, ZQCPackageStatus& status);
    /// For a package that has arrived whole.
    bool Feed(ByteView package);
    /// What the pages of a whole package say that they unpack to, read without unpacking them. Nothing when
    /// it is no package.
    static std::optional<size_t> GetUnpackedPagesSize(ByteView package);
    /// Makes the reader ready for another package.
    void FreeParts();

    int GetPageCount() const;
    bool IsValidPage(int index) const { return index >= 0 && index < GetPageCount(); }
    /// Empty until the page has arrived, and when it could not be unpacked. The result outlives FreeParts.
    SharedBytes GetPageData(int index) const;
    size_t GetPageLength(int index) const { return GetPageData(index).bytes.size(); }
    /// Whether only resources are still to come. False for a package without any.
    bool ArePagesDone() const;
    /// The packed size of the pages; 0 for a package without resources.
    uint32_t GetPagesSize() const;

    std::optional<ZQCPackagePart> GetPart(int index) const;
    int GetResourceCount() const;
    /// Zero, false or empty for an index that is not a resource's.
    uint32_t GetResourceOffset(int index) const { return GetResource(index).m_nOffset; }
    uint32_t GetResourceSize(int index) const { return GetResource(index).m_nSize; }
    /// Whether the picture is drawn with magenta as its transparent colour.
    bool IsType3Part(int index) const { return GetResource(index).m_nType == PartType::KeyedPicture; }
    /// The resource's bytes within the package's; empty too when `body` does not hold them all.
    ByteView GetResourceData(int index, ByteView body) const;

private:
    bool ReadTable(ByteView body, size_t totalSize);
    void TakeCompleteParts(ByteView body, ZQCPackageStatus& status);
    ZQCPackagePart GetResource(int index) const;
    bool HasResources() const { return m_vParts.size() > m_nPageCount; }

    std::vector<ZQCPackagePart> m_vParts;
    std::vector<SharedBytes> m_vPages;
    size_t m_nPageCount = 0;
    size_t m_nProcessed = 0;   ///< How many parts have been reported.
    size_t m_unpackedSize = 0; ///< Of all pages, which share the limit of kMaxInflatedSize.
    bool m_hasTable = false;
};
