#include "browser/loading/ViewLoader.h"

#include "browser/GeneralView.h"
#include "browser/home/HomeFrame.h"
#include "browser/home/HomeTabList.h"
#include "browser/home/StartPageReadAhead.h"
#include "browser/loading/EarlyAnswer.h"
#include "browser/loading/PictureRun.h"
#include "browser/loading/ServerAddresses.h"
#include "browser/loading/Transfer.h"
#include "controls/CtrlImage.h"
#include "controls/fields/CtrlField.h"
#include "document/builders/CompiledPageBuilder.h"
#include "document/compiled/PagePackage.h"
#include "document/login/InlinePage.h"
#include "foundation/Files.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Md5.h"
#include "foundation/Options.h"
#include "foundation/TraceScope.h"
#include "foundation/Url.h"
#include "shell/Prompt.h"
#include "shell/Splash.h"
#include "shell/WindowMgr.h"
#include "ui/Messages.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

/// A package from the device that unpacks to more than this is unpacked on a thread of its own: tens of
/// megabytes take a good part of a second.
constexpr size_t kUnpackedAtOnce = size_t{4} << 20;

/// Every hooked block of a page may show the same tree, so each has only its share of a page's elements.
constexpr int kElementsOfOtherBlocks =
    CompiledPageBuilder::kMaxElements - CompiledPageBuilder::kMaxElements / CompiledPageBuilder::kMaxHooks;

/// The field beside a security code no longer says that its picture is on the way.
void EndWaiting(const ZQCCtrlImage& codeImage)
{
    const auto* code = ItemAs<ItemFormInput>(codeImage.GetItemData());
    if (code && code->codeField) code->codeField->m_fShowHint = false;
}

/// A saved page of which nothing can be shown, as a file that is no package.
bool HoldsNoPage(const PackageParts& parts)
{
    return parts.pages.empty() || parts.pages.front().data.bytes.empty();
}

/// Nothing for a tab that the view does not have.
std::optional<std::u16string> GetHomeAddress(const CGeneralView& view, int tab)
{
    if (tab == CGeneralView::kStartPage) return g_strTabInfoUrl.Get();
    ZQCHomeFrame* home = view.GetHomeFrame();
    const ZQCHomeTabRecord* record = home ? home->GetTabRecord(tab) : nullptr;
    return record ? std::optional(record->m_strUrl) : std::nullopt;
}

/// What must come before the first request for the start page, and blocks.
void HomeThread(const Courier& courier)
{
    const ZQCTraceScope trace("CGeneralView::HomeThread");
    ZQCHttp http;
    FetchServerAddresses(http);
    courier.Post(WM_SERVERS_ASKED);
}

/// The view's state of a load, which a page built apart from the request under way keeps to itself.
struct ViewState {
    Navigation navigation;
    BuildState build;
    PageResources resources;
};

/// Lends the view a state of its own while it lives: the view works in `lent`, which afterwards holds what
/// the view made of it, and the state of the request under way comes back.
class StateSetAside {
public:
    StateSetAside(CGeneralView& view, ViewState& lent) : m_view(view), m_lent(lent) { Swap(); }
    ~StateSetAside() { Swap(); }

    StateSetAside(const StateSetAside&) = delete;
    StateSetAside& operator=(const StateSetAside&) = delete;

private:
    void Swap()
    {
        std::swap(m_view.m_navigation, m_lent.navigation);
        std::swap(m_view.m_build, m_lent.build);
        std::swap(m_view.m_resources, m_lent.resources);
    }

    CGeneralView& m_view;
    ViewState& m_lent;
};

} // namespace

/// A package from the device, built a slice a turn in a state of its own.
struct ViewLoader::LocalBuild {
    LocalBuild(CGeneralView& view, PackageSource source) : presenter(view, source) {}

    /// A tab of the start page, which the splash may hide.
    bool IsTab() const { return tab && *tab != CGeneralView::kStartPage; }
    bool IsBuilding() const { return isUnpacking || presenter.IsBuilding(); }
    /// Nothing of it is on the screen yet.
    bool IsWaiting() const { return IsBuilding() && !presenter.GetPage().GetFrame(); }
    /// A saved page that unpacked but could not be read holds no page after all, as one that does not unpack.
    bool IsToBeFetched() const { return tab && !IsBuilding() && presenter.IsUnreadable(); }

    PackagePresenter presenter;
    ViewState state;
    /// Once all of it is built, still in its own state.
    std::function<void(const PackagePresenter&)> onBuilt;
    /// Of a saved page: its tab, or kStartPage for the tab list, and the file that it was read from.
    std::optional<int> tab;
    Bytes file;
    /// The tab's placeholder stands in for its page until the page is built.
    bool hasPlaceholder = false;
    /// A large package is unpacked on a thread of its own, and its parts come to the presenter after.
    bool isUnpacking = false;
    Thread unpacking; ///< Ends before the rest of the build goes.
};

ViewLoader::ViewLoader(CGeneralView& view) : m_view(view), m_indicator(view) {}

ViewLoader::~ViewLoader() = default;

// Requests

void ViewLoader::Start(const std::optional<Request>& request, RequestPurpose purpose)
{
    const Courier courier = BeginLoad(request ? request->id : RequestId::Page, std::move(purpose));
    ZQCHttp* http = m_view.m_pHttp;
    if (!request || !http) {
        Finish();
        return;
    }

    // The client is the window's. Another view whose request it runs must hear of the end.
    http->Cancel();
    m_transfer = std::make_unique<Transfer>(*request, *http, courier);
    http->m_Request = request->content;
    const ZQCHttpOptions options{
        .target = &m_view, .requestId = static_cast<int>(request->id), .file = {}, .post = request->post};
    if (http->DownLoad(request->url, options) != NetResult::Success)
        courier.Post(WM_REQUEST_FAILED, RequestFailure{});
}

void ViewLoader::StartHome(int tab)
{
    const ZQCTraceScope trace("CGeneralView::StartHomeThread");
    if (AreServerAddressesKnown()) {
        RequestHomePage(tab);
        return;
    }

    const Courier courier = BeginLoad(RequestId::Home, {.homeTab = tab});
    m_indicator.ShowStatus(LoadingText::kAskingForServers);
    m_hWorker.Start([courier] { HomeThread(courier); });
}

void ViewLoader::RequestHomePage(int tab)
{
    if (tab == CGeneralView::kStartPage) {
        if (std::unique_ptr<EarlyAnswer> early = g_HomeTabList.TakeEarly()) {
            TakeOver(std::move(early));
            return;
        }
    }
    const std::u16string address = GetHomeAddress(m_view, tab).value_or(u"");
    const bool isTab = tab != CGeneralView::kStartPage;
    Start(isTab ? MakeHomeTabRequest(address, m_view.GetCurFrame()) : MakeTabInfoRequest(), {.homeTab = tab});
}

void ViewLoader::TakeOver(std::unique_ptr<EarlyAnswer> early)
{
    const Courier courier = BeginLoad(early->GetRequest().id, {.homeTab = CGeneralView::kStartPage});
    m_early = std::move(early);
    m_transfer = std::make_unique<Transfer>(m_early->GetRequest(), m_early->GetClient(), courier);
    m_hWorker.Start([early = m_early.get(), transfer = m_transfer.get()] { early->Tell(*transfer); });
}

Courier ViewLoader::NewCourier()
{
    return {m_view, ++m_lastGeneration};
}

Courier ViewLoader::BeginLoad(RequestId id, RequestPurpose purpose)
{
    StopBgrdThread();
    EndLoad(purpose.codeImage);
    m_view.m_navigation.BeginRequest();

    const Courier courier = NewCourier();
    m_load = std::make_shared<Load>();
    m_load->generation = courier.GetGeneration();
    m_load->id = id;
    m_load->codeImage = LiveRegistry::Get().Find(purpose.codeImage);
    m_load->startFrame = LiveRegistry::Get().Find(m_view.GetCurFrame());
    m_load->purpose = std::move(purpose);
    m_indicator.BeginLoading();
    return courier;
}

/// Stops the threads of the request, and returns when they have ended.
void ViewLoader::WaitWorkerThread()
{
    m_hWorker.Stop();
    if (m_transfer && !m_early) m_view.m_pHttp->Cancel();
    m_transfer.reset();
    m_early.reset();
}

/// `nextCodeImage` is that of the request that follows, whose field goes on waiting.
void ViewLoader::EndLoad(const ZQCCtrlImage* nextCodeImage)
{
    WaitWorkerThread();
    const std::shared_ptr<Load> load = std::exchange(m_load, nullptr);
    if (load) load->state = Load::Ended{};
    const ZQCCtrlImage* codeImage = load ? load->GetCodeImage() : nullptr;
    if (codeImage && codeImage != nextCodeImage) EndWaiting(*codeImage);
}

/// The view is at rest. Whatever came of the first page, the splash must not hide it any longer.
void ViewLoader::Finish()
{
    EndLoad();
    m_view.m_navigation.m_bReplacePage = false;
    m_forwardCount = 0;
    m_indicator.EndLoading();

    // An update that the first page announced could not be offered behind the splash.
    if (ZQCWindowMgr::GetInstance().m_bSplashShown) ZQCWindowMgr::PostCall(&m_view, WM_OFFER_UPDATE);
    DestroySplash();
}

/// The prompt shows at once. What has come of a markup page or a package is built all the same, a slice a
/// turn behind the prompt when need be, and the page ends where the answer broke off, as if it had ended
/// there.
void ViewLoader::Fail(Load& load, std::u16string_view text)
{
    if (!load.markup && !load.HasToBuild()) {
        FailWhole(load, text);
        return;
    }
    WaitWorkerThread();
    // With nothing left to build, the move ends the load at once, and the page where it broke off.
    const bool slicesFollow = load.HasToBuild();
    MoveOn(load, Load::Draining{});
    TellFailure(text);
    // The slices that follow would hold the paint back.
    if (slicesFollow) ZQCWindowMgr::UpdateNow();
}

/// Nothing of the answer is shown. A view that showed nothing before, as at a first start without the
/// portal, is given a start page whose search box still opens an address.
void ViewLoader::FailWhole(const Load& load, std::u16string_view text)
{
    const bool wasStartPage = load.id == RequestId::Home;
    Finish();
    DropEmptyPage(load);
    if (wasStartPage) m_view.ShowBareStartPage();
    TellFailure(text);
}

/// A markup page that built nothing gives way to the page that was shown before it, as a package that cannot
/// be read leaves it. One that took the place of another, or the view's only page, stays.
void ViewLoader::DropEmptyPage(const Load& load)
{
    const ZQCFrame* frame = load.markup ? load.markup->page.GetFrame() : nullptr;
    if (!frame || load.markup->replaces || frame != m_view.GetCurFrame() || m_view.GetPageCount() < 2) return;
    m_view.RemoveCurPage();
    ZQCWindowMgr::Redraw(true);
}

void ViewLoader::TellFailure(std::u16string_view text)
{
    FlushInputMessages();
    ShowPrompt(nullptr, text, PromptStyle::Error, {.cookie = m_view.m_nWindowIndex});
}

bool ViewLoader::IsBuildingMarkupInto(const ZQCFrame& frame) const
{
    const MarkupLoad* markup = m_load ? m_load->markup.get() : nullptr;
    return markup && !markup->isComplete && markup->builder.GetFrame() == &frame;
}

bool ViewLoader::IsBuildingPackageInto(const ZQCFrame& frame) const
{
    const auto isBuildingInto = [&frame](const PackagePresenter& package) {
        return package.IsBuilding() && package.GetPage().GetFrame() == &frame;
    };
    return (m_load && m_load->package && isBuildingInto(*m_load->package)) ||
           std::ranges::any_of(m_localBuilds,
                               [&](const auto& build) { return isBuildingInto(build->presenter); });
}

void ViewLoader::Stop(DevicePages pages)
{
    StopBgrdThread();
    m_quietRuns.clear();
    if (pages == DevicePages::Drop) m_localBuilds.clear();
    Finish();
}

void ViewLoader::LeaveToSystem()
{
    if (m_load) ZQCWindowMgr::LeaveWithPages(m_load);
    for (const std::shared_ptr<LocalBuild>& build : m_localBuilds) {
        // Nothing that is left may run on.
        build->unpacking.Stop();
        ZQCWindowMgr::LeaveWithPages(build);
    }
}

void ViewLoader::LeaveUnopenedPage()
{
    if (!m_view.GetHomeFrame()) DropUnopenedStartPage();
    if (!m_load) return;
    if (const ZQCFrame* frame = m_load->GetPage().GetFrame()) {
        if (frame == m_view.GetCurFrame() && m_view.GetReleasedPlace()) Finish();
        return;
    }
    // The start page fills the one that the view has in place; without one, as after 首页, it comes as a new
    // page. A tab's page always goes into its tab.
    const bool isNewStartPage = m_load->id == RequestId::Home &&
                                m_load->purpose.homeTab == CGeneralView::kStartPage && !m_view.GetHomeFrame();
    if (m_load->id == RequestId::Page || m_load->id == RequestId::Direct || isNewStartPage) Finish();
}

void ViewLoader::FollowShownPage()
{
    // Once the page has come, the loading goes on with its pictures.
    const ZQCFrame* frame = m_load         ? m_load->GetPage().GetFrame()
                            : m_pictureRun ? m_pictureRun->GetFrame()
                                           : nullptr;
    m_indicator.SetAside(frame && frame != m_view.GetCurFrame());
}

void ViewLoader::OnNotice(ZQCSOCKETNOTIFY& notice)
{
    m_transfer->OnNotice(notice);
}

void ViewLoader::OnThreadMessage(UINT message, WPARAM generation, LPARAM content)
{
    if (const std::shared_ptr<Load> load = m_load; load && load->generation == generation)
        OnRequestMessage(*load, message, content);
    else
        OnPictureMessage(message, generation, content);
}

// Pages from the device

bool ViewLoader::ReadHomePage(int tab)
{
    const ZQCTraceScope trace("CGeneralView::ReadHomePage");
    const std::optional<std::u16string> address = GetHomeAddress(m_view, tab);
    const std::u16string path = address ? GetDataPath(Md5HexW(*address)) : std::u16string();
    std::optional<Bytes> file = address ? GetFileData(path) : std::nullopt;
    if (!file) return false;
    // Going home reads the first tab, and the start page then asks for its selected tab: the same page is
    // read once.
    if (std::ranges::any_of(m_localBuilds, [&](const auto& queued) {
            return queued->tab == tab && queued->file == *file && queued->IsBuilding();
        }))
        return true;
    const bool withPictures = ZQCOptions::GetInstance().m_bDownImage;
    const bool unpacksLong = ZQCPagePackage::GetUnpackedPagesSize(*file).value_or(0) > kUnpackedAtOnce;
    std::optional<PackageParts> parts = unpacksLong
                                            ? StartPageReadAhead::TakeIfReady(path, *file, withPictures)
                                            : StartPageReadAhead::Take(path, *file, withPictures);
    if (!parts && !unpacksLong) parts = UnpackPackage(*file, withPictures);
    if (parts && HoldsNoPage(*parts)) return false;

    auto build = std::make_shared<LocalBuild>(m_view, PackageSource{.homeTab = tab, .isLocal = true});
    build->state.navigation.m_strResponseUrl = *address;
    build->tab = tab;
    build->file = std::move(*file);
    if (parts)
        build->presenter.ShowLater(*parts);
    else
        UnpackLater(build, withPictures);
    // Pictures first, then the start page selects its tab.
    build->onBuilt = [this, tab, address = *address](const PackagePresenter& presenter) {
        const BuiltPage& page = presenter.GetPage();
        ZQCFrameBase* content = page.GetContent();
        if (content && IsGbzaUrl(address)) content->SetURL(address);
        StartQuietRun(page);
        if (tab == CGeneralView::kStartPage) ZQCWindowMgr::PostCall(&m_view, WM_SELECT_HOME);
    };
    BuildLocally(build);
    if (build->IsTab() && build->IsWaiting()) ShowPlaceholder(*build);
    return true;
}

/// A page that takes many turns to read leaves its tab empty meanwhile, unless the tab shows another page.
void ViewLoader::ShowPlaceholder(LocalBuild& build)
{
    ZQCHomeFrame* home = m_view.GetHomeFrame();
    const ZQCFrameBase* content = home ? home->GetTabFrame(*build.tab) : nullptr;
    if (!content || content->GetChildCount() > 0) return;
    home->ShowUpdating(*build.tab);
    build.hasPlaceholder = home->GetTabRecord(*build.tab)->m_fUpdating;
    ZQCWindowMgr::Redraw();
}

/// When the saved page showed nothing after all, the tab is as empty as it was.
void ViewLoader::RemovePlaceholder(const LocalBuild& build)
{
    ZQCHomeFrame* home = m_view.GetHomeFrame();
    ZQCHomeTabRecord* record = home ? home->GetTabRecord(*build.tab) : nullptr;
    if (!record || !record->m_fUpdating) return;
    home->ClearTab(*build.tab);
    record->m_fUpdating = false;
    ZQCWindowMgr::Redraw();
}

void ViewLoader::ShowLocalPackage(const LocalPackage& package)
{
    PackageSource source{.isLocal = true, .isInstalled = true};
    if (package.hasTabs) source.homeTab = CGeneralView::kStartPage;
    const bool withPictures = ZQCOptions::GetInstance().m_bDownImage;
    auto build = std::make_shared<LocalBuild>(m_view, source);
    // The view has no other page to show in its place.
    build->onBuilt = [this](const PackagePresenter& presenter) {
        if (!presenter.GetPage().GetFrame() && !presenter.HasPrompted())
            TellFailure(FailureText::kUnreadable);
    };
    if (ZQCPagePackage::GetUnpackedPagesSize(package.data).value_or(0) > kUnpackedAtOnce) {
        build->file = package.data;
        UnpackLater(build, withPictures);
    } else {
        build->presenter.ShowLater(UnpackPackage(package.data, withPictures));
    }
    BuildLocally(std::move(build));
}

/// The build waits for the parts, and goes on once they have come. A package that turns out to hold
/// no page builds nothing.
void ViewLoader::UnpackLater(const std::shared_ptr<LocalBuild>& build, bool withPictures)
{
    build->isUnpacking = true;
    build->unpacking.Start(
        [this, build = std::weak_ptr(build), package = ByteView(build->file), withPictures] {
            auto parts = std::make_shared<const PackageParts>(UnpackPackage(package, withPictures));
            if (StopRequested()) return;
            ZQCWindowMgr::PostTask(&m_view, [this, build, parts] {
                const std::shared_ptr<LocalBuild> unpacked = build.lock();
                if (!unpacked) return;
                unpacked->isUnpacking = false;
                if (unpacked->tab && HoldsNoPage(*parts)) return FetchInstead(unpacked);
                unpacked->presenter.ShowLater(*parts);
                if (!m_localBuilds.empty() && m_localBuilds.front() == unpacked) BuildNextLocally();
            });
        });
}

/// A saved page was taken to be readable before it was unpacked. Now that it holds no page after all, it is
/// asked of the network as the callers would have asked for it: the tab list, or an empty tab in view. A tab
/// that shows an older page keeps it. The tabs read after the tab list are read again for the list that
/// comes.
void ViewLoader::FetchInstead(const std::shared_ptr<LocalBuild>& build)
{
    const std::shared_ptr<LocalBuild> front = m_localBuilds.empty() ? nullptr : m_localBuilds.front();
    const int tab = *build->tab;
    std::erase_if(m_localBuilds, [&](const std::shared_ptr<LocalBuild>& queued) {
        return queued == build || (tab == CGeneralView::kStartPage && queued->IsTab());
    });
    ZQCHomeFrame* home = m_view.GetShownHomeFrame();
    const ZQCFrameBase* content = home ? home->GetTabFrame(tab) : nullptr;
    const bool isEmpty = build->hasPlaceholder || (content && content->GetChildCount() == 0);
    if (tab == CGeneralView::kStartPage || (home && isEmpty && home->GetCurTab() == tab)) {
        if (home && tab != CGeneralView::kStartPage) home->ShowUpdating(tab);
        m_view.StartHomeThread(tab);
    } else if (build->hasPlaceholder) {
        RemovePlaceholder(*build);
    }
    // The tabs dropped with the tab list may have stood before it, and the one at the front may have been
    // unpacking, with no turn asked for: whichever comes to the front needs one.
    if (front && (m_localBuilds.empty() || m_localBuilds.front() != front)) BuildNextLocally();
}

/// Packages from the device are built one after another, in the order that they were read. The first slice
/// of one that waits for no other is built at once, so that a page of the usual size shows in the turn that
/// read it, and the rest a slice a turn, however large the page.
void ViewLoader::BuildLocally(std::shared_ptr<LocalBuild> build)
{
    m_localBuilds.push_back(std::move(build));
    if (m_localBuilds.size() == 1) BuildLocalSlice();
}

void ViewLoader::BuildLocalSlice()
{
    const std::shared_ptr<LocalBuild> build = m_localBuilds.front();
    // Its unpacking asks for the next turn once the parts have come.
    if (build->isUnpacking) return;
    {
        const StateSetAside aside(m_view, build->state);
        build->presenter.BuildSlice();
        if (!build->IsBuilding() && !build->IsToBeFetched() && build->onBuilt)
            build->onBuilt(build->presenter);
    }
    if (build->IsToBeFetched()) return FetchInstead(build);
    // Once the top of the tab is built, or nothing will be: until then the start page shows nothing of it.
    if (build->IsTab() && !build->IsWaiting()) {
        if (std::exchange(build->hasPlaceholder, false) && !build->presenter.GetPage().GetFrame())
            RemovePlaceholder(*build);
        if (ZQCWindowMgr::GetInstance().m_bSplashShown) {
            DestroySplash();
            // The slices that follow would hold the paint back.
            ZQCWindowMgr::UpdateNow();
        }
    }
    // What the slice built may have stopped the view's loading.
    if (m_localBuilds.empty() || m_localBuilds.front() != build) return;
    if (!build->IsBuilding()) m_localBuilds.pop_front();
    BuildNextLocally();
}

/// A slice of the package at the front in a later turn, or the view's own once none waits.
void ViewLoader::BuildNextLocally()
{
    if (m_localBuilds.empty()) {
        if (m_load) BuildLater(*m_load);
        return;
    }
    // One turn at a time for the whole queue, whichever package is at its front by then: a package whose
    // unpacking ends while a turn is due, or that comes to the front then, takes that turn rather than a
    // second one. A turn that finds the queue emptied meanwhile does nothing.
    if (std::exchange(m_isLocalSliceDue, true)) return;
    ZQCWindowMgr::PostBackgroundTask(&m_view, [this] {
        m_isLocalSliceDue = false;
        if (!m_localBuilds.empty()) BuildLocalSlice();
    });
}

/// A start page read from the device would come as a new page as well, once read.
void ViewLoader::DropUnopenedStartPage()
{
    const std::shared_ptr<LocalBuild> front = m_localBuilds.empty() ? nullptr : m_localBuilds.front();
    std::erase_if(m_localBuilds, [](const std::shared_ptr<LocalBuild>& build) {
        const PackagePresenter& presenter = build->presenter;
        return presenter.GetSource().homeTab == CGeneralView::kStartPage && !presenter.GetPage().GetFrame();
    });
    if (!front || (!m_localBuilds.empty() && m_localBuilds.front() == front)) return;
    // The one that was at the front may have been unpacking, with no turn asked for.
    BuildNextLocally();
}

bool ViewLoader::ShowCachedPage(const std::u16string& address, bool inPlace)
{
    std::optional<Bytes> cached = ZQCPageCache::GetInstance().Get(address, CacheKind::Pages);
    if (!cached) return false;
    WholeMarkup markup = FromCachedMarkup(std::move(*cached));

    BeginLoad(RequestId::Direct, {});
    m_view.m_navigation.Restart();
    m_view.m_navigation.m_bReplacePage = inPlace;
    m_view.m_navigation.m_strRequestUrl = m_view.m_navigation.m_strResponseUrl = address;
    // Parsed as an answer of plain WML that has come at once.
    const std::shared_ptr<Load> load = m_load;
    const auto owner = std::make_shared<const Bytes>(std::move(markup.text));
    OnMarkupData(*load, MarkupData{SharedBytes{*owner, owner}, markup.answerCharset});
    OnRequestDone(*load, Answer{.contentType = "text/vnd.wap.wml"});
    return true;
}

void ViewLoader::ShowInlinePage(const ZQCInlineHook& hook)
{
    const InlineTree tree = hook.m_pTree;
    ZQCFrame& frame = *hook.m_pFrame;
    ViewState own;
    const StateSetAside aside(m_view, own);
    m_view.m_build.m_elementCount = kElementsOfOtherBlocks;

    // On the start page, the block's pictures are those of the tab that it is in.
    const int tabInBuild = frame.GetCurTabIndex();
    frame.SetCurTabIndex(hook.m_nTabIndex);
    hook.m_pBlock->ClearContent();
    m_view.BuildCompiledPage(*hook.m_pBlock, *tree, nullptr, &frame, PageOrigin::Device(), false);
    StartQuietRun(BuiltPage(frame));
    frame.SetCurTabIndex(tabInBuild);
}
