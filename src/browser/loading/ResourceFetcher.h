#pragma once

#include "browser/loading/PageCache.h"
#include "net/Http.h"

#include <memory>
#include <string>
#include <string_view>

class ZQCImage;

/// Gets what a page only names, from the cache or else from the network. Every call blocks its thread, until
/// that is asked to stop.
class ResourceFetcher {
public:
    /// A picture larger than `box` is shrunk to fit it.
    ResourceFetcher(CacheKind kind, std::u16string referer, SIZE box);

    /// Both are null when there is no picture to be had.
    std::shared_ptr<ZQCImage> GetCachedImage(std::u16string_view address) const;
    std::shared_ptr<ZQCImage> DownImage(std::u16string_view address);

    /// Puts a page into the cache, as markup in UTF-8. False when it is not to be had or is no markup.
    bool PreReadPage(std::u16string_view address);

    /// Makes what has been stored outlast the run.
    void SaveIndex() const;

private:
    std::shared_ptr<ZQCImage> Decode(ByteView file) const;

    const CacheKind m_kind;
    const std::u16string m_referer;
    const SIZE m_box;
    ZQCHttp m_http;
};
