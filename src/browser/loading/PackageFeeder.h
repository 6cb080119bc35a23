#pragma once

#include "document/compiled/PagePackage.h"

#include <memory>
#include <optional>
#include <vector>

class ZQCImage;

struct PackagePage {
    bool IsLast() const { return index + 1 == pageCount; }

    int index = 0;
    int pageCount = 0;
    int resourceCount = 0;
    SharedBytes data; ///< Empty when it could not be unpacked.
};

struct PackagePicture {
    int slot = 0;                    ///< In the page's picture table.
    std::shared_ptr<ZQCImage> image; ///< Null when it could not be decoded.
};

/// Parts of a package, ready to be shown and independent of its bytes.
struct PackageParts {
    std::vector<PackagePage> pages;
    std::vector<PackagePicture> pictures;
};

/// Unpacks the pages and decodes the pictures of one package, each as soon as it is complete.
class PackageFeeder {
public:
    explicit PackageFeeder(bool withPictures) : m_withPictures(withPictures) {}

    /// The parts that became complete since the last call. `body` starts at the package's first byte. The
    /// last part, which has no length of its own, comes only once the total size is known.
    PackageParts Feed(ByteView body, std::optional<size_t> totalSize);

    /// Whether all that is still to come would be thrown away.
    bool HasEnough() const { return !m_withPictures && m_package.ArePagesDone(); }
    const ZQCPagePackage& GetPackage() const { return m_package; }

private:
    const bool m_withPictures;
    ZQCPagePackage m_package;
    std::optional<size_t> m_totalSize;
    int m_nextPart = 0;
};

/// For a package that has arrived whole.
PackageParts UnpackPackage(ByteView package, bool withPictures);
/// Empty unless it is a package whose first page is sound.
SharedBytes GetFirstPage(ByteView package);
/// Null when it is not a picture.
std::shared_ptr<ZQCImage> DecodeResource(const ZQCPagePackage& package, int index, ByteView body);
