#pragma once

#include "browser/loading/BuiltPage.h"
#include "browser/loading/Courier.h"
#include "browser/loading/ResourceFetcher.h"

#include <memory>
#include <string>
#include <vector>

class ZQCCtrlImage;
class ZQCCtrlTextEx;
struct PageResources;

struct FetchedPicture {
    size_t request = 0;
    std::shared_ptr<ZQCImage> image;
};

/// The picture thread of one page: it fetches the pictures that the page names, and then reads its marked
/// links ahead. The thread knows only addresses; its messages come back to the two operations here, which put
/// the results on the page. Destroying the run stops the thread at once.
class PictureRun {
public:
    /// The page must exist.
    PictureRun(const BuiltPage& page, const PageResources& resources, CacheKind kind, Courier courier);

    WPARAM GetGeneration() const { return m_courier.GetGeneration(); }
    bool IsPageGone() const { return m_page.GetFrame() == nullptr; }
    /// Null once the page is gone.
    const ZQCFrame* GetFrame() const { return m_page.GetFrame(); }

    /// For WM_IMAGE_READY.
    void ShowPicture(const FetchedPicture& picture) const;
    /// For WM_LINK_READ.
    void MarkLink(size_t link) const;

private:
    template <typename T>
    struct Control {
        T* object;
        LiveRef life;
    };

    struct Picture {
        std::u16string address;
        int slot;
        std::vector<Control<ZQCCtrlImage>> controls;
    };

    struct Link {
        std::u16string address;
        Control<ZQCCtrlTextEx> control;
    };

    void BgrdThread();
    void FetchPictures();
    void ReadLinksAhead();

    const Courier m_courier;
    const BuiltPage m_page;
    // Neither list changes while the thread runs.
    std::vector<Picture> m_pictures;
    std::vector<Link> m_links;
    ResourceFetcher m_fetcher;
    Thread m_hBgrdThread;
};
