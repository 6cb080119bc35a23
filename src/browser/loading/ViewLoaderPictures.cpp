// ViewLoader: the picture threads of its pages, and their messages.

#include "browser/loading/PictureRun.h"
#include "browser/loading/ViewLoader.h"
#include "foundation/Options.h"
#include "layout/Frame.h"
#include "platform/kernel/Debug.h"

#include <utility>

namespace {

/// Each has a thread and a connection, and a stalled server never ends one.
constexpr size_t kMaxQuietRuns = 16;

} // namespace

/// For what the builders have just asked for. Null when the page is gone or wants nothing.
std::unique_ptr<PictureRun> ViewLoader::StartPictureRun(const BuiltPage& page)
{
    // Only the list of pictures is emptied when downloading is off. m_PreReadLinks stays, so a run
    // can still start for a page that has nothing else to fetch.
    if (!ZQCOptions::GetInstance().m_bDownImage) ClearImage();
    // Taken out of the view even when no run starts, so that what one page asked for is not
    // fetched again on behalf of the next.
    const PageResources resources = std::exchange(m_view.m_resources, {});
    const ZQCFrame* frame = page.GetFrame();
    if (resources.IsEmpty() || !frame) return nullptr;

    const CacheKind kind = frame->m_fHomePage ? CacheKind::HomePages : CacheKind::Pages;
    return std::make_unique<PictureRun>(page, resources, kind, NewCourier());
}

void ViewLoader::StartQuietRun(const BuiltPage& page)
{
    // Runs whose page is gone go first, so that they do not use up places under the limit and push
    // out a run that is still wanted.
    std::erase_if(m_quietRuns, [](const auto& run) { return run->IsPageGone(); });
    if (std::unique_ptr<PictureRun> run = StartPictureRun(page)) m_quietRuns.push_back(std::move(run));
    // A call adds one run at most, so dropping one is enough: a seventeenth run pushes out the
    // oldest, which is at the front because new ones are appended.
    if (m_quietRuns.size() > kMaxQuietRuns) m_quietRuns.erase(m_quietRuns.begin());
}

/// Ends the work for the page that was loaded last.
void ViewLoader::StopBgrdThread()
{
    // The quiet runs are left to go on. A message that still comes from the run ended here finds
    // no match in FindPictureRun and is ignored.
    m_pictureRun.reset();
    ClearImage();
    ClearPendingImages();
}

void ViewLoader::ClearImage()
{
    DebugPrint("CGeneralView::ClearImage:Image count %d\n", m_view.m_resources.m_PageImages.size());
    m_view.m_resources.m_PageImages.clear();
}

void ViewLoader::ClearPendingImages()
{
    m_view.m_resources.m_PreReadLinks.clear();
}

const PictureRun* ViewLoader::FindPictureRun(WPARAM generation) const
{
    if (m_pictureRun && m_pictureRun->GetGeneration() == generation) return m_pictureRun.get();
    const auto found = std::ranges::find(m_quietRuns, generation, &PictureRun::GetGeneration);
    return found == m_quietRuns.end() ? nullptr : found->get();
}

// Destroys the run that the reference names, so a caller must not touch it afterwards.
void ViewLoader::EndPictureRun(const PictureRun& run)
{
    if (&run == m_pictureRun.get())
        m_pictureRun.reset();
    else
        std::erase_if(m_quietRuns, [ended = &run](const auto& quiet) { return quiet.get() == ended; });
}

void ViewLoader::OnPictureMessage(UINT message, WPARAM generation, LPARAM content)
{
    const PictureRun* run = FindPictureRun(generation);
    if (!run) return;

    switch (message) {
    case WM_IMAGE_READY: run->ShowPicture(Courier::Open<FetchedPicture>(content)); break;
    case WM_LINK_READ: run->MarkLink(Courier::Open<size_t>(content)); break;
    case WM_BGRD_DONE: EndPictureRun(*run); break;
    // Quiet runs come this far too, but only the run of the page loaded last may write to the
    // indicator or finish the load.
    default:
        if (run == m_pictureRun.get()) OnPictureStatus(message, content);
        break;
    }
}

void ViewLoader::OnPictureStatus(UINT message, LPARAM content)
{
    switch (message) {
    case WM_IMAGE_CONNECTING: m_indicator.SetStatusText(LoadingText::kConnecting); break;
    case WM_IMAGE_STATUS: m_indicator.ShowStatus(Courier::Open<std::u16string>(content)); break;
    case WM_IMAGES_DONE: Finish(); break;
    default: break;
    }
}
