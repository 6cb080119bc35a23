/*
 * Turns the growing bytes of a package into unpacked pages and decoded pictures. A feeder keeps
 * its reader and the next part's number between calls, so each call returns only new parts.
 */
#include "browser/loading/PackageFeeder.h"

#include "platform/kernel/Thread.h"
#include "ui/image/Image.h"

#include <limits>
#include <utility>

PackageParts PackageFeeder::Feed(ByteView body, std::optional<size_t> totalSize)
{
    // The reader sizes its parts once, so it starts over when the total becomes known.
    if (std::exchange(m_totalSize, totalSize) != totalSize) m_package.FreeParts();

    ZQCPackageStatus status;
    if (!m_package.Feed(body, totalSize.value_or(std::numeric_limits<uint32_t>::max()), status)) return {};

    PackageParts parts;
    const int pageCount = m_package.GetPageCount();
    // A stop leaves m_nextPart at the first part not yet handled.
    for (; m_nextPart < status.m_nFirst + status.m_nCount && !StopRequested(); ++m_nextPart) {
        const int index = m_nextPart;
        // Pages come before pictures: with 3 pages, part 4 is picture slot 1. Unwanted pictures
        // are still counted past.
        if (index < pageCount)
            parts.pages.push_back(
                {index, pageCount, m_package.GetResourceCount(), m_package.GetPageData(index)});
        else if (m_withPictures)
            parts.pictures.push_back({index - pageCount, DecodeResource(m_package, index, body)});
    }
    return parts;
}

PackageParts UnpackPackage(ByteView package, bool withPictures)
{
    return PackageFeeder(withPictures).Feed(package, package.size());
}

SharedBytes GetFirstPage(ByteView package)
{
    ZQCPagePackage reader;
    reader.Feed(package);
    return reader.GetPageData(0);
}

std::shared_ptr<ZQCImage> DecodeResource(const ZQCPagePackage& package, int index, ByteView body)
{
    return CreateImageFromBuffer(package.GetResourceData(index, body),
                                 package.IsType3Part(index) ? kMagentaKey : kNoColor);
}
