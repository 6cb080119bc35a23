/*
 * Fetches a page's pictures on a thread of its own, then reads its marked links ahead, and reports
 * each result by a message. The constructor copies addresses and controls into two lists before it
 * starts the thread, which uses only the addresses and slots. The messages carry an index into
 * those lists, by which ShowPicture and MarkLink find the controls again, if these still exist.
 */
#include "browser/loading/PictureRun.h"

#include "browser/ViewState.h"
#include "browser/loading/LoadingIndicator.h"
#include "browser/loading/Request.h"
#include "controls/CtrlImage.h"
#include "controls/text/CtrlTextEx.h"
#include "foundation/Format.h"
#include "foundation/TraceScope.h"
#include "layout/FrameBase.h"
#include "platform/kernel/Debug.h"
#include "ui/ImageTable.h"
#include "ui/image/Image.h"
#include "ui/skin/Skin.h"

#include <optional>
#include <utility>

namespace {

constexpr COLORREF kReadAheadColor = WebColor(0x5EAF2E);
// The skin's colour wins; the constant serves when the skin has no such state or leaves its colour
// unset.
COLORREF GetReadAheadColor()
{
    const std::optional<ZQCSkinState> state = ZQCSkin::GetInstance().GetWidgetState(u"preread");
    return state && state->foreColor != kNoColor ? state->foreColor : kReadAheadColor;
}

/// Those that are still on the page.
std::vector<ZQCCtrlImage*> FindControls(const ItemPictureRequest& request, const ZQCFrameBase& page)
{
    std::vector<ZQCObject*> candidates;
    for (const int index : request.childIndexes)
        candidates.push_back(page.GetChild(index));
    if (candidates.empty()) candidates.push_back(request.control);

    std::vector<ZQCCtrlImage*> controls;
    for (ZQCObject* candidate : candidates) {
        // IsObjectAlive has to come first, since Is would already use the object.
        if (ZQCWindowMgr::IsObjectAlive(candidate) && candidate->Is(ObjectType::CtrlImage))
            controls.push_back(static_cast<ZQCCtrlImage*>(candidate));
    }
    return controls;
}

} // namespace

PictureRun::PictureRun(const BuiltPage& page, const PageResources& resources, CacheKind kind, Courier courier)
    : m_courier(courier), m_page(page), m_fetcher(kind, page.GetContent()->GetReferer(), GetPictureBox())
{
    const ZQCFrameBase& content = *page.GetContent();
    const LiveRegistry& registry = LiveRegistry::Get();
    for (const ItemPictureRequest& request : resources.m_PageImages) {
        m_pictures.push_back({MakeAbsolute(request.address, content.GetURLParts()), request.tableIndex, {}});
        // The reference taken here lets ShowPicture tell later whether the control still exists,
        // without touching its pointer.
        for (ZQCCtrlImage* control : FindControls(request, content))
            m_pictures.back().controls.push_back({control, registry.Find(control)});
    }
    for (const ItemReadAheadLink& link : resources.m_PreReadLinks)
        m_links.push_back({link.address, {link.control, registry.Find(link.control)}});

    // Started last, because the thread reads both lists without a lock.
    m_hBgrdThread.Start([this] { BgrdThread(); });
}

void PictureRun::ShowPicture(const FetchedPicture& picture) const
{
    const Picture& request = m_pictures[picture.request];
    // The table gets the picture even when none of the controls that asked for it is left.
    m_page.GetPictures()->SetAt(request.slot, picture.image);

    const SIZE size = GetShownSize(*picture.image);
    DebugPrint("Bitamp(%d, %d)", size.cx, size.cy);
    for (const Control<ZQCCtrlImage>& control : request.controls) {
        if (!LiveRegistry::Get().IsAlive(control.life)) continue;
        control.object->FitPicture(*picture.image);
    }
    ZQCWindowMgr::Redraw();
}

void PictureRun::MarkLink(size_t link) const
{
    const Control<ZQCCtrlTextEx>& control = m_links[link].control;
    if (!LiveRegistry::Get().IsAlive(control.life) || !control.object->Is(ObjectType::CtrlTextEx)) return;
    control.object->m_crHighlight = GetReadAheadColor();
    ZQCWindowMgr::Redraw();
}

// On the thread

void PictureRun::BgrdThread()
{
    const ZQCTraceScope trace("CGeneralView::BgrdThread");
    // The pictures are announced before the first link is read, so that WM_IMAGES_DONE need not
    // wait for the links. Both messages are posted even when a list is empty or a stop was
    // requested.
    FetchPictures();
    m_fetcher.SaveIndex();
    m_courier.Post(WM_IMAGES_DONE);

    ReadLinksAhead();
    m_fetcher.SaveIndex();
    m_courier.Post(WM_BGRD_DONE);
}

void PictureRun::FetchPictures()
{
    // There is nothing to count for the user until a picture has to be waited for.
    bool isCounting = false;
    // Of five pictures with only the first two cached, these post no status. The third posts
    // WM_IMAGE_CONNECTING, the next two turns post 3/5 and 4/5, and the call after the loop posts
    // 5/5. A picture that could not be fetched counts as done too.
    const auto count = [&](size_t done) {
        if (!isCounting) return;
        m_courier.Post(WM_IMAGE_STATUS,
                       Format(u"%s(%d/%d)", LoadingText::kReadingPictures, done, m_pictures.size()));
    };

    for (size_t index = 0; index < m_pictures.size() && !StopRequested(); ++index) {
        count(index);
        DebugPrint("GetImage %d\n", index);
        const std::u16string& address = m_pictures[index].address;
        std::shared_ptr<ZQCImage> image = m_fetcher.GetCachedImage(address);
        const bool isCached = image != nullptr;
        if (!isCached) {
            if (!isCounting) m_courier.Post(WM_IMAGE_CONNECTING);
            isCounting = true;
            image = m_fetcher.DownImage(address);
        }
        if (!image) continue;
        DebugPrint(isCached ? "Cache Image %d\n" : "Down Image %d\n", m_pictures[index].slot);
        m_courier.Post(WM_IMAGE_READY, FetchedPicture{index, std::move(image)});
    }
    count(m_pictures.size());
}

void PictureRun::ReadLinksAhead()
{
    for (size_t index = 0; index < m_links.size() && !StopRequested(); ++index) {
        // The index is the link's place in m_links, which MarkLink takes back.
        if (m_fetcher.PreReadPage(m_links[index].address)) m_courier.Post(WM_LINK_READ, index);
    }
}
