#include "browser/loading/PackagePresenter.h"

#include "browser/GeneralView.h"
#include "browser/KeptPages.h"
#include "browser/home/HomeFrame.h"
#include "controls/CtrlImage.h"
#include "document/Form.h"
#include "document/builders/CompiledPageBuilder.h"
#include "document/builders/PageOrigin.h"
#include "document/builders/PromptReader.h"
#include "document/compiled/PageElement.h"
#include "document/compiled/PageInfo.h"
#include "document/compiled/PageParser.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Md5.h"
#include "platform/kernel/Debug.h"
#include "shell/PagePrompt.h"
#include "shell/WindowMgr.h"
#include "ui/ImageTable.h"
#include "ui/LayoutLock.h"
#include "ui/Messages.h"
#include "ui/image/Image.h"
#include "ui/image/SlideEffect.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The most that one turn of the UI thread reads of a page, and builds of it: a few milliseconds of work each,
// where a large page read and built whole took hundreds.
constexpr size_t kRecordsPerSlice = 16'384;
constexpr size_t kBytesPerSlice = size_t{256} << 10;
constexpr int kElementsPerSlice = 1'000;

/// What the page's last "param" element for the login says.
int ReadLoginValue(const ZQCPageElement& root)
{
    int login = 0;
    for (const ZQCPageElement& element : root.GetChildren()) {
        const ZQCParamInfo param = ReadParamElement(element);
        if (param.m_nId == ParamId::Login) login = param.m_strValue == u"1";
    }
    return login;
}

void PostPagePrompt(CGeneralView& view, const ZQCPageElement& element)
{
    const auto prompt = std::make_shared<const ZQCPagePrompt>(ReadPagePrompt(element));
    ZQCWindowMgr::PostCall(&view, WM_SHOW_MESSAGE, 0, ToParam(prompt.get()), prompt);
}

/// Those that show a picture of the table and wait for it to give them a size, anywhere on the page.
void FindPicturesAwaitingSize(const ZQCBlock& block, const ZQCImageTable& table,
                              std::vector<ZQCCtrlImage*>& found)
{
    for (int index = 0; index < block.GetChildCount(); ++index) {
        ZQCObject* child = block.GetChild(index);
        if (child->Is(ObjectType::CtrlImage)) {
            auto* picture = static_cast<ZQCCtrlImage*>(child);
            if (picture->AwaitsSizeFrom(table)) found.push_back(picture);
        } else if (const auto* inner = dynamic_cast<const ZQCBlock*>(child)) {
            FindPicturesAwaitingSize(*inner, table, found);
        }
    }
}

/// Between two pages, the start page stands for the tab that the user sees.
void ReturnToSelectedTab(ZQCFrame& frame)
{
    if (frame.GetCurTab() != ZQCFrame::kNoTab) frame.SetCurTabIndex(frame.GetCurTab());
}

} // namespace

/// One page of the package, from its bytes to its last element.
struct PackagePresenter::PageBuild {
    explicit PageBuild(const PackagePage& part)
        : page(part), parser(page.data.bytes, {.writeTemp = IsFirst()})
    {
    }

    bool IsFirst() const { return page.index == 0; }

    const PackagePage page;
    PageParser parser;
    std::optional<ZQCPageElement> root; ///< Once it has been read.
    std::optional<CompiledPageBuilder> builder;
    bool isShown = false; ///< What it has built so far is on its frame.
};

PackagePresenter::PackagePresenter(CGeneralView& view, PackageSource source) : m_view(view), m_source(source)
{
}

PackagePresenter::~PackagePresenter() = default;

void PackagePresenter::Show(const PackageParts& parts)
{
    ShowLater(parts);
    while (IsBuilding())
        BuildSlice();
}

void PackagePresenter::ShowLater(const PackageParts& parts)
{
    for (const PackagePage& page : parts.pages)
        ShowPage(page);
    if (!parts.pictures.empty()) m_backlog.emplace_back(parts.pictures);
}

void PackagePresenter::ShowPage(const PackagePage& page)
{
    m_backlog.emplace_back(page);
}

void PackagePresenter::ShowPictures(std::span<const PackagePicture> pictures)
{
    if (pictures.empty()) return;
    if (IsBuilding())
        m_backlog.emplace_back(std::vector(pictures.begin(), pictures.end()));
    else
        PlacePictures(pictures);
}

void PackagePresenter::BuildSlice()
{
    if (!m_building && !BeginPart()) return;
    PageBuild& build = *m_building;
    if (!build.builder) {
        const PageParser::Progress progress = build.parser.Read(kRecordsPerSlice, kBytesPerSlice);
        if (progress == PageParser::Progress::Reading) return;
        // A page of more nodes than a tree may hold is shown as far as it was read, as a page beyond any
        // other bound is: the builder shows far fewer elements than that anyway.
        if (progress == PageParser::Progress::TooLarge)
            DebugPrint("Page %d cut at its node limit\n", build.page.index);
        if (progress == PageParser::Progress::Failed || !BeginPage(build)) {
            m_isUnreadable |= progress == PageParser::Progress::Failed && build.IsFirst();
            EndPage();
            return;
        }
    }
    BuildPagePart(build);
}

/// False unless a page is to be read: the part was pictures, or a page that cannot be shown.
bool PackagePresenter::BeginPart()
{
    if (m_backlog.empty()) return false;
    Part part = std::move(m_backlog.front());
    m_backlog.pop_front();
    if (const auto* pictures = std::get_if<std::vector<PackagePicture>>(&part)) {
        PlacePictures(*pictures);
        return false;
    }
    m_building = std::make_unique<PageBuild>(std::get<PackagePage>(part));
    // A page that could not be unpacked leaves the one that the user is reading.
    if (m_building->page.data.bytes.empty() || (!m_building->IsFirst() && !m_page.GetFrame())) {
        m_isUnreadable |= m_building->IsFirst() && m_building->page.data.bytes.empty();
        EndPage();
        return false;
    }
    return true;
}

bool PackagePresenter::BeginPage(PageBuild& build)
{
    const ZQCPageElement& root = build.root.emplace(build.parser.TakeRoot());
    ZQCFrame* frame = m_page.GetFrame();
    if (build.IsFirst()) {
        if (const ZQCPageElement* prompt = root.FindChild(ElementId::Prompt)) {
            PostPagePrompt(m_view, *prompt);
            m_hasPrompted = true;
            return false;
        }
        frame = PrepareFrame(root);
        if (!frame) return false;
        m_view.m_build = {};

        const auto pictures = std::make_shared<ZQCImageTable>();
        pictures->Reserve(build.page.resourceCount);
        frame->SetAttachment(pictures);
        frame->SetURL(m_view.m_navigation.m_strResponseUrl);
        frame->m_fMarkupPage = false;
        m_form = frame->m_pForm = frame->AddForm(std::make_unique<ZQCForm>());
        m_page = BuiltPage(*frame);
    }
    if (!frame) return false;

    // A saved page may claim no more than it could when it arrived.
    const PageOrigin origin =
        m_source.isInstalled ? PageOrigin::Device() : PageOrigin(m_view.m_navigation.m_strResponseUrl);
    build.builder.emplace(m_view.MakeCompiledPageBuilder(origin, build.IsFirst() && m_source.isLocal));
    build.builder->Begin(root, {frame, m_form, frame});
    return true;
}

/// The first part of a page is painted at once, the others with the next input or tick, or when the view
/// is at rest.
void PackagePresenter::BuildPagePart(PageBuild& build)
{
    ZQCFrame* frame = m_page.GetFrame();
    if (!frame) {
        EndPage();
        return;
    }
    frame->SetCurTabIndex(m_page.GetTab());
    const bool isBuilt = build.builder->BuildSome(kElementsPerSlice);
    m_view.ApplyBuildOutcome(build.builder->TakeOutcome(), frame);
    if (isBuilt) m_view.FillSavedLogin(*frame);
    ReturnToSelectedTab(*frame);

    const bool isFirstPart = !std::exchange(build.isShown, true);
    const bool reveals = isFirstPart && build.IsFirst();
    if (reveals)
        Reveal(*frame);
    else if (ZQCFrameBase* content = m_page.GetContent())
        content->SetFrameCalcThreaded();
    if (!isBuilt) {
        if (isFirstPart)
            ZQCWindowMgr::UpdateNow();
        else
            ZQCWindowMgr::Redraw();
        return;
    }
    if (build.IsFirst()) m_view.RecordVisit(*frame);
    const bool endsRebuild = m_rebuildsReleased && build.page.IsLast() && frame == m_view.GetCurFrame();
    if (endsRebuild) m_view.ClearForward();
    if ((!reveals || endsRebuild) && frame == m_view.GetCurFrame()) m_view.ActivateCurFrame();
    EndPage();
}

void PackagePresenter::EndPage()
{
    const std::unique_ptr<PageBuild> build = std::move(m_building);
    DebugPrint("nID: %d ContentCount: %d\n", build->page.index, build->page.pageCount);
    if (build->page.IsLast()) {
        ResetPageType();
        // A page that has been built behind another, or in a window behind, is one of those kept.
        KeptPages::Get().Enforce();
    }
    ZQCWindowMgr::Redraw();
}

void PackagePresenter::PlacePictures(std::span<const PackagePicture> pictures)
{
    ZQCFrameBase* content = m_page.GetContent();
    if (!content) return;

    {
        // A control that the layout thread measured after its picture was in the table, but before it was
        // fitted, would have taken a size of its own.
        const LayoutLock lock;
        ZQCImageTable& table = *m_page.GetPictures();
        for (const PackagePicture& picture : pictures)
            table.SetAt(picture.slot, picture.image);

        std::vector<ZQCCtrlImage*> waiting;
        FindPicturesAwaitingSize(*content, table, waiting);
        for (ZQCCtrlImage* control : waiting) {
            if (const std::shared_ptr<ZQCImage> picture = table.GetAt(control->GetPictureIndex());
                picture && picture->IsValid())
                control->FitPicture(*picture);
        }
    }
    ZQCWindowMgr::Redraw();
}

void PackagePresenter::ResetPageType() const
{
    ZQCFrame* frame = m_page.GetFrame();
    ZQCHomeTabRecord* tab = frame ? frame->GetTabRecord(m_page.GetTab()) : nullptr;
    if (tab && m_source.homeTab != CGeneralView::kStartPage) {
        DebugPrint("PageType: %d\n", tab->m_nType);
        tab->m_fChanged = tab->m_fUpdating = false;
        ZQCWindowMgr::PostCall(&m_view, WM_OFFER_UPDATE);
    }
    if (IsSmartPhone()) ZQCWindowMgr::PostCall(&m_view, WM_SHOW_MENU_HINT);
}

// Choosing the frame

std::optional<PackagePresenter::TabUpdate> PackagePresenter::MatchHomeTab(const ZQCPageElement& root) const
{
    ZQCHomeFrame* home = m_view.GetHomeFrame();
    const ZQCPageElement* base = root.FindChild(ElementId::Base);
    if (!home || !base || m_source.isLocal || root.FindChild(ElementId::Jump)) return std::nullopt;

    const ZQCUrlParts parts = ReadBaseInfo(*base).value_or(ZQCUrlParts{});
    const std::u16string address = parts.ToString(true);
    if (!PageOrigin(m_view.m_navigation.m_strResponseUrl).SpeaksForAddress(address)) return std::nullopt;

    const int login = ReadLoginValue(root);
    if (login != 0)
        DebugPrint("Login Successfully. \tHost=%s\n\tPath=%s\n\tAppuri=%s\n", parts.host, parts.path,
                   parts.complete);

    const std::u16string key = Md5HexW(address);
    for (int tab = home->GetTabCount() - 1; tab >= 0; --tab) {
        if (home->GetTabRecord(tab)->m_strKey == key) return TabUpdate{tab, login};
    }
    return std::nullopt;
}

/// Null when the page was meant for a tab that is no longer there.
ZQCFrame* PackagePresenter::PrepareFrame(const ZQCPageElement& root)
{
    m_replacesFrame = m_view.m_navigation.m_bReplacePage;
    m_rebuildsReleased = m_replacesFrame && m_view.GetReleasedPlace();
    if (m_source.homeTab == CGeneralView::kStartPage) return PrepareStartPage();

    if (const std::optional<TabUpdate> update = MatchHomeTab(root)) {
        DebugPrint("g_fUpdateHomeTab %d\n", update->tab);
        ZQCFrame* home = PrepareTab(update->tab);
        if (!home) return nullptr;
        // A tab's generation is the login state that its page was made for: the other tabs' pages are out of
        // date when they were made for another state than this page.
        home->MarkTabsChanged(update->tab, update->loginGeneration);
        // The user who followed a link expects to see where it led. A tab that loads by itself waits.
        if (!m_source.homeTab) {
            DebugPrint("SetActive(%d)\n", m_view.FindHomeFrame());
            m_view.GoTo(m_view.FindHomeFrame());
            // Silently, so that the home frame itself hides the old tab and shows this one. Chosen with
            // notice, SelectTab would return at once and leave that to the view's tab switch, which also
            // refreshes the tab left and fills the tab entered, emptied just now for this page, with a
            // request of its own in place of this one.
            home->SelectTab(update->tab, true);
        }
        return home;
    }
    if (m_source.homeTab) return PrepareTab(*m_source.homeTab);

    if (!m_replacesFrame) return &AddFrame(false);
    m_view.ClearCurrentFrame();
    return m_view.GetCurFrame();
}

ZQCFrame* PackagePresenter::PrepareStartPage()
{
    ZQCHomeFrame* home = m_view.GetHomeFrame();
    if (!home) return &AddFrame(true);
    home->DeleteForms();
    home->ClearContent();
    return home;
}

ZQCFrame* PackagePresenter::PrepareTab(int tab)
{
    ZQCHomeFrame* home = m_view.GetHomeFrame();
    if (!home || !home->GetTabFrame(tab)) return nullptr;
    home->ClearTab(tab);
    home->SetCurTabIndex(tab);
    return home;
}

ZQCFrame& PackagePresenter::AddFrame(bool isStartPage)
{
    m_isNewFrame = true;
    return m_view.AddNewFrame(isStartPage);
}

// Showing

void PackagePresenter::Reveal(ZQCFrame& frame)
{
    if (ZQCFrameBase* content = m_page.GetContent()) content->ClearReCalc();
    if (&frame != m_view.GetCurFrame()) return;

    // Behind the splash, a slide would only keep the user waiting.
    if (m_isNewFrame && m_view.IsInFront() && !ZQCWindowMgr::GetInstance().m_bSplashShown)
        m_view.SlideTo(m_view.GetPage(m_view.GetCurIndex() - 1), &frame, SlideKind::Left);
    if (m_replacesFrame && !m_rebuildsReleased) m_view.ClearForward();
    m_view.ActivateCurFrame();
}
