#include "browser/loading/ViewLoader.h"

#include "browser/GeneralView.h"
#include "browser/HomeFrame.h"
#include "browser/HomeTabList.h"
#include "browser/loading/PictureRun.h"
#include "browser/loading/ServerAddresses.h"
#include "browser/loading/Transfer.h"
#include "controls/CtrlField.h"
#include "controls/CtrlImage.h"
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

#include <utility>

namespace {

/// The field beside a security code no longer says that its picture is on the way.
void EndWaiting(const ZQCCtrlImage& codeImage)
{
    const auto* code = ItemAs<ItemFormInput>(codeImage.GetItemData());
    if (code && code->codeField) code->codeField->m_fWaiting = false;
}

/// Nothing for a tab that the view does not have.
std::optional<std::u16string> GetHomeAddress(const CGeneralView& view, int tab)
{
    if (tab == CGeneralView::kStartPage) return g_strTabInfoUrl.Get();
    ZQCHomeFrame* home = view.GetHomeFrame();
    const ZQCHomeTabRecord* record = home ? home->GetTabRecord(tab) : nullptr;
    return record ? std::optional(record->m_strUrl) : std::nullopt;
}

/// Gives a page from the device a view's state to itself, and a request under way its own back afterwards.
class StateSetAside {
public:
    explicit StateSetAside(CGeneralView& view)
        : m_view(view),
          m_navigation(std::exchange(view.m_navigation, {})),
          m_build(std::exchange(view.m_build, {})),
          m_resources(std::exchange(view.m_resources, {}))
    {
    }

    ~StateSetAside()
    {
        m_view.m_navigation = std::move(m_navigation);
        m_view.m_build = std::move(m_build);
        m_view.m_resources = std::move(m_resources);
    }

    StateSetAside(const StateSetAside&) = delete;
    StateSetAside& operator=(const StateSetAside&) = delete;

private:
    CGeneralView& m_view;
    Navigation m_navigation;
    BuildState m_build;
    PageResources m_resources;
};

} // namespace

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
    const ZQCTraceScope trace("CGeneralView::HomeThread");
    if (AreServerAddressesKnown()) {
        RequestHomePage(tab);
        return;
    }

    const Courier courier = BeginLoad(RequestId::Home, {.homeTab = tab});
    m_indicator.ShowStatus(LoadingText::kAskingForServers);
    m_hWorker.Start([courier] {
        ZQCHttp http;
        FetchServerAddresses(http);
        courier.Post(WM_SERVERS_ASKED);
    });
}

void ViewLoader::RequestHomePage(int tab)
{
    const std::u16string address = GetHomeAddress(m_view, tab).value_or(u"");
    const bool isTab = tab != CGeneralView::kStartPage;
    Start(isTab ? MakeHomeTabRequest(address, m_view.GetCurFrame()) : MakeTabInfoRequest(), {.homeTab = tab});
}

Courier ViewLoader::NewCourier()
{
    return {m_view, ++m_lastGeneration};
}

Courier ViewLoader::BeginLoad(RequestId id, RequestPurpose purpose)
{
    StopBgrdThread();
    EndLoad(purpose.codeImage);
    m_view.m_navigation.m_strPendingUrl.clear();
    m_view.m_navigation.m_strListPickUrl.clear();
    m_view.m_navigation.m_setCookies.clear();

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

void ViewLoader::EndLoad(const ZQCCtrlImage* nextCodeImage)
{
    m_hWorker.Stop();
    if (m_transfer) m_view.m_pHttp->Cancel();
    m_transfer.reset();

    const std::shared_ptr<Load> load = std::exchange(m_load, nullptr);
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

void ViewLoader::Fail(std::u16string_view text)
{
    Finish();
    FlushInputMessages();
    ShowPrompt(nullptr, text, PromptStyle::Error, {.cookie = m_view.m_nWindowIndex});
}

void ViewLoader::Stop()
{
    StopBgrdThread();
    m_quietRuns.clear();
    Finish();
}

void ViewLoader::OnNotice(ZQCSOCKETNOTIFY& notice)
{
    m_transfer->OnNotice(notice);
}

void ViewLoader::OnMessage(UINT message, WPARAM generation, LPARAM content)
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
    const std::optional<Bytes> file = address ? GetFileData(GetDataPath(Md5HexW(*address))) : std::nullopt;
    if (!file) return false;
    const PackageParts parts = UnpackPackage(*file, ZQCOptions::GetInstance().m_bDownImage);
    if (parts.pages.empty() || parts.pages.front().data.bytes.empty()) return false;

    const StateSetAside others(m_view);
    m_view.m_navigation.m_strResponseUrl = *address;
    PackagePresenter presenter(m_view, {.homeTab = tab, .isLocal = true});
    presenter.Show(parts);

    ZQCFrameBase* content = presenter.GetPage().GetContent();
    if (content && IsGbzaUrl(*address)) content->SetURL(*address);
    m_quietRuns[tab] = StartPictureRun(presenter.GetPage(), CacheKind::HomePages);
    if (tab == CGeneralView::kStartPage) ZQCWindowMgr::PostCall(&m_view, WM_SELECT_HOME);
    return true;
}

void ViewLoader::ShowLocalPackage(const LocalPackage& package)
{
    PackageSource source{.isLocal = true, .isInstalled = true};
    if (package.hasTabs) source.homeTab = CGeneralView::kStartPage;
    PackagePresenter(m_view, source)
        .Show(UnpackPackage(package.data, ZQCOptions::GetInstance().m_bDownImage));
}

bool ViewLoader::ShowCachedPage(const std::u16string& address)
{
    const std::optional<Bytes> markup = ZQCPageCache::GetInstance().Get(address, CacheKind::Pages);
    if (!markup) return false;

    BeginLoad(RequestId::Direct, {});
    m_view.m_navigation.Restart();
    m_view.m_navigation.m_strRequestUrl = m_view.m_navigation.m_strResponseUrl = address;
    const std::shared_ptr<Load> load = m_load;
    ParseMarkup(*load, *markup, MarkupPiece::Whole);
    CompletePage(*load);
    return true;
}

// Pictures

/// Null when the page is gone or wants nothing.
std::unique_ptr<PictureRun> ViewLoader::StartPictureRun(const BuiltPage& page, CacheKind kind)
{
    if (!ZQCOptions::GetInstance().m_bDownImage) m_view.ClearImage();
    const PageResources resources = std::exchange(m_view.m_resources, {});
    if (resources.IsEmpty() || !page.GetFrame()) return nullptr;
    return std::make_unique<PictureRun>(page, resources, kind, NewCourier());
}

void ViewLoader::StopBgrdThread()
{
    m_pictureRun.reset();
    m_view.ClearImage();
    m_view.ClearPendingImages();
}

std::unique_ptr<PictureRun>* ViewLoader::FindPictureRun(WPARAM generation)
{
    if (m_pictureRun && m_pictureRun->GetGeneration() == generation) return &m_pictureRun;
    for (auto& [tab, run] : m_quietRuns) {
        if (run && run->GetGeneration() == generation) return &run;
    }
    return nullptr;
}

void ViewLoader::OnPictureMessage(UINT message, WPARAM generation, LPARAM content)
{
    std::unique_ptr<PictureRun>* run = FindPictureRun(generation);
    if (!run) return;

    switch (message) {
    case WM_IMAGE_READY: (*run)->ShowPicture(Courier::Open<FetchedPicture>(content)); break;
    case WM_LINK_READ: (*run)->MarkLink(Courier::Open<size_t>(content)); break;
    case WM_BGRD_DONE: run->reset(); break;
    default:
        if (run == &m_pictureRun) OnPictureStatus(message, content);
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
