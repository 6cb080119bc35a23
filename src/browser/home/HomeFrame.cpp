#include "browser/home/HomeFrame.h"

#include "browser/home/SearchBox.h"
#include "controls/text/CtrlTextEx.h"
#include "foundation/TraceScope.h"
#include "layout/MeasuringDC.h"
#include "shell/LableCtrl.h"
#include "shell/WindowMgr.h"
#include "ui/LayoutLock.h"

#include <utility>

namespace {

/// The values of ZQCHomeTab::m_nType that have texts of their own.
enum SearchType { kForumSearch = 2, kAnswerSearch = 3, kNewsSearch = 4, kSpaceSearch = 7 };

constexpr int kTabsWithPlaceholder = 2;
constexpr int kTabMarginLeft = 2; ///< Pixels.

std::u16string_view GetSearchCaption(int searchType)
{
    switch (searchType) {
    case kForumSearch: return u"进坡、搜岚";
    case kAnswerSearch: return u"搜索答案、回答问题";
    case kNewsSearch: return u"搜索新闻";
    case kSpaceSearch: return u"搜索空间";
    default: return ZQCSearchBox::kDefaultCaption;
    }
}

std::unique_ptr<ZQCFrameBase> MakeTabFrame()
{
    auto frame = std::make_unique<ZQCFrameBase>();
    frame->Hide();
    frame->SetMargins(kTabMarginLeft, 0, 0, 0);
    frame->m_nFontCode = kFontContent;
    frame->m_fHomePage = true;
    frame->m_fDrawBackground = true;
    frame->m_nScrollMode = ScrollMode::Animated;
    frame->m_nFocusMode = FocusMode::AtPenDown;
    frame->m_fReleaseKeysAtEdge = true;
    return frame;
}

void AddCentredLine(ZQCBlock& parent, std::u16string_view text)
{
    parent.Append(std::make_unique<ZQCCtrlTextEx>(text))->m_nAlign = Align::Centre | Align::Bottom;
}

void LayOutAfresh(ZQCFrameBase& frame)
{
    frame.ClearReCalc();
    MeasuringDC dc(frame.m_nFontCode);
    frame.ReCalc(&dc, false);
}

/// Across the whole width, as high as it measures itself. Returns its bottom.
int PlaceRow(ZQCObject& row, HDC hdc, int top, int width)
{
    row.ClearReCalc();
    row.ReCalc(hdc, false);
    row.Move(0, top, width, row.GetItemRect().Height());
    return row.GetItemRect().bottom;
}

} // namespace

template <typename T>
T* ZQCHomeFrame::AddOwnChild(std::unique_ptr<T> child)
{
    T* added = child.get();
    ZQCFrame::AddChild(std::move(child));
    return added;
}

ZQCHomeFrame::ZQCHomeFrame()
{
    m_fHomePage = true;
    m_nMarginLeft = m_nMarginRight = m_nSpacing = 0;
    CreateHeader();
}

void ZQCHomeFrame::CreateHeader()
{
    m_pTabBar = AddOwnChild(std::make_unique<ZQCLableCtrl>(TabStyle::Skinned));
    m_pTabBar->m_nFontCode = kFontContent;
    m_pTabBar->m_bAlwaysArrows = false;
    m_pSearchBox = AddOwnChild(std::make_unique<ZQCSearchBox>(0));
}

void ZQCHomeFrame::ClearContent()
{
    const LayoutLock lock;
    m_vecTabs.clear();
    m_nCurTab = 0;
    ZQCFrame::ClearContent();
    CreateHeader();
}

// Tabs

void ZQCHomeFrame::AddTab(const ZQCHomeTab& tab)
{
    if (tab.m_strTitle.empty()) return;
    ZQCFrameBase* frame = AddOwnChild(MakeTabFrame());
    m_pTabBar->SetTabData(m_pTabBar->AddTab(tab.m_strTitle), frame);
    // The page that brings the tabs goes on in the first of them, with the pictures that it already has.
    m_vecTabs.push_back({tab, frame, m_vecTabs.empty() ? ZQCFrame::GetAttachment() : nullptr});
    m_fReCalc = false;

    OnUserNotify(GetCurTab(), 0);
    GetSelectedFrame()->Show();
}

bool ZQCHomeFrame::OwnsTabBar(const ZQCObject* strip) const
{
    return strip == m_pTabBar;
}

int ZQCHomeFrame::GetCurTab() const
{
    return m_pTabBar->GetCurSel();
}

ZQCFrameBase* ZQCHomeFrame::GetTabFrame(int tab) const
{
    return Has(tab) ? m_vecTabs[tab].m_pFrame : nullptr;
}

ZQCHomeTabRecord* ZQCHomeFrame::GetTabRecord(int tab)
{
    return Has(tab) ? &m_vecTabs[tab] : nullptr;
}

void ZQCHomeFrame::SetTabTime(int tab, uint32_t tick)
{
    if (Has(tab)) m_vecTabs[tab].m_dwSaveTick = tick;
}

std::optional<uint32_t> ZQCHomeFrame::GetTabTime(int tab) const
{
    if (!Has(tab)) return std::nullopt;
    return m_vecTabs[tab].m_dwSaveTick;
}

void ZQCHomeFrame::MarkTabsChanged(int tab, int generation)
{
    for (int index = 0; index < GetTabCount(); ++index) {
        ZQCHomeTabRecord& record = m_vecTabs[index];
        if (index != tab) record.m_fChanged = record.m_nGeneration != generation;
        record.m_nGeneration = generation;
    }
}

void ZQCHomeFrame::SelectTab(int tab, bool silent)
{
    if (!Has(tab)) return;
    if (tab != GetCurTab()) {
        if (silent) GetSelectedFrame()->Hide();
        m_pTabBar->SetCurSel(tab, silent ? TabChange::Silent : TabChange::Notify);
        OnUserNotify(tab, 0);
        if (!silent) return;
    }
    GetSelectedFrame()->Show();
}

void ZQCHomeFrame::SelectDefaultTab()
{
    // Each web-search tab is chosen in turn, with notice, and the later choice replaces the earlier: the one
    // left selected is the last that the tab list names. With notice SelectTab returns as soon as the strip
    // has moved, and the view's tab switch shows the tab and fills it if it is empty.
    for (int tab = 0; tab < GetTabCount(); ++tab) {
        if (m_vecTabs[tab].m_nType == ZQCHomeTab::kWebSearch) SelectTab(tab, false);
    }
}

void ZQCHomeFrame::NextTab()
{
    if (m_vecTabs.empty()) return;
    LoseFocus();
    m_pTabBar->SetCurSel((GetCurTab() + 1) % GetTabCount());
}

void ZQCHomeFrame::OnUserNotify(int tab, LPARAM)
{
    if (!Has(tab)) return;
    m_pSearchBox->SetCaption(GetSearchCaption(m_vecTabs[tab].m_nType));
    m_pSearchBox->SetSearchType(m_vecTabs[tab].m_nType);
}

void ZQCHomeFrame::ClearTab(int tab)
{
    if (ZQCFrameBase* frame = GetTabFrame(tab)) frame->ClearContent();
}

void ZQCHomeFrame::ShowUpdating(int tab)
{
    if (tab == kNoTab) tab = m_nCurTab;
    if (!Has(tab) || tab >= kTabsWithPlaceholder) return;
    ZQCHomeTabRecord& record = m_vecTabs[tab];
    record.m_fUpdating = true;

    ZQCFrameBase& frame = *record.m_pFrame;
    frame.ClearContent();
    frame.Append(std::make_unique<ZQCBlock>())->m_nAlign = Align::Centre | Align::Middle;
    AddCentredLine(frame, record.m_nType == kNewsSearch ? u"欢迎进入塔诺新闻中心" : u"欢迎查看塔诺热榜");
    AddCentredLine(frame, u"正在更新，请稍候...");
    LayOutAfresh(frame);
}

// Layout

void ZQCHomeFrame::ReCalc(HDC hdc, bool force)
{
    const LayoutLock lock;
    if (IsHidden()) return;
    if (!std::exchange(m_fReCalc, true)) {
        const int width = m_rcItem.Width();
        // Without tabs the strip takes no room, and the page has the title bar instead.
        if (GetTabCount() == 0) m_pTabBar->Move(0, 0, width, 0);
        PlaceRow(*m_pSearchBox, hdc, GetTabCount() == 0 ? 0 : PlaceRow(*m_pTabBar, hdc, 0, width), width);
        for (const ZQCHomeTabRecord& tab : m_vecTabs)
            tab.m_pFrame->ClearReCalc();
        PlaceTabFrames();
    }
    // Any other tab is laid out when it is first shown.
    if (ZQCFrameBase* frame = GetSelectedFrame()) frame->ReCalc(hdc, force);
}

void ZQCHomeFrame::PlaceTabFrames()
{
    const int top = m_pSearchBox->GetItemRect().bottom;
    for (const ZQCHomeTabRecord& tab : m_vecTabs)
        tab.m_pFrame->Move(0, top, m_rcItem.Width(), m_rcItem.Height() - top);
}

void ZQCHomeFrame::ClearReCalc()
{
    const LayoutLock lock;
    for (const ZQCHomeTabRecord& tab : m_vecTabs)
        tab.m_pFrame->ClearReCalc();
    m_fReCalc = false;
}

void ZQCHomeFrame::ClearFrameCalc()
{
    const ZQCTraceScope trace("ZQCHomeFrame::ClearFrameCalc");
    if (ZQCFrameBase* frame = GetFrameInBuild()) LayOutAfresh(*frame);
}

void ZQCHomeFrame::Move(int x, int y, int width, int height)
{
    const LayoutLock lock;
    if (x != m_rcItem.left || y != m_rcItem.top || width != m_rcItem.Width()) ClearReCalc();
    m_rcItem = RECT::At(x, y, width, height);
    PlaceTabFrames();
}

// Passed on to the current tab

int ZQCHomeFrame::AddChild(std::unique_ptr<ZQCObject> child, ChildOrder order)
{
    if (ZQCFrameBase* frame = GetFrameInBuild()) return frame->AddChild(std::move(child), order);
    // The builder may go on using the child.
    ZQCWindowMgr::Discard(std::move(child));
    return kNoChild;
}

void ZQCHomeFrame::SetAttachment(std::shared_ptr<ZQCImageTable> table)
{
    if (Has(m_nCurTab))
        m_vecTabs[m_nCurTab].m_pPictures = std::move(table);
    else
        ZQCFrame::SetAttachment(std::move(table));
}

std::shared_ptr<ZQCImageTable> ZQCHomeFrame::GetAttachment() const
{
    return Has(m_nCurTab) ? m_vecTabs[m_nCurTab].m_pPictures : ZQCFrame::GetAttachment();
}

void ZQCHomeFrame::SetURLString(std::u16string_view address)
{
    if (ZQCFrameBase* frame = GetFrameInBuild()) frame->SetURLString(address);
}

void ZQCHomeFrame::SetScheme(std::u16string_view scheme)
{
    if (ZQCFrameBase* frame = GetFrameInBuild()) frame->SetScheme(scheme);
}

void ZQCHomeFrame::SetUserInfo(std::u16string_view userInfo)
{
    if (ZQCFrameBase* frame = GetFrameInBuild()) frame->SetUserInfo(userInfo);
}

void ZQCHomeFrame::SetHost(std::u16string_view host)
{
    if (ZQCFrameBase* frame = GetFrameInBuild()) frame->SetHost(host);
}

void ZQCHomeFrame::SetPort(std::u16string_view port)
{
    if (ZQCFrameBase* frame = GetFrameInBuild()) frame->SetPort(port);
}

void ZQCHomeFrame::SetPath(std::u16string_view path)
{
    if (ZQCFrameBase* frame = GetFrameInBuild()) frame->SetPath(path);
}

void ZQCHomeFrame::SetAppUri(std::u16string_view address)
{
    if (ZQCFrameBase* frame = GetFrameInBuild()) frame->SetAppUri(address);
}

// Passed on to the selected tab

const ZQCUrlParts* ZQCHomeFrame::GetURLParts() const
{
    const ZQCFrameBase* frame = GetSelectedFrame();
    return frame ? frame->GetURLParts() : nullptr;
}

std::u16string ZQCHomeFrame::GetBaseUrl(bool /*askParent*/) const
{
    const ZQCFrameBase* frame = GetSelectedFrame();
    return frame ? frame->GetBaseUrl(false) : std::u16string();
}

int ZQCHomeFrame::FindText(std::u16string_view text, ZQCTextMatch*& first)
{
    ZQCFrameBase* frame = GetSelectedFrame();
    return frame ? frame->FindText(text, first) : 0;
}

ZQCTextMatch* ZQCHomeFrame::GetNextLink(ZQCTextMatch*& current, ZQCTextMatch*& first)
{
    ZQCFrameBase* frame = GetSelectedFrame();
    return frame ? frame->GetNextLink(current, first) : nullptr;
}

ZQCTextMatch* ZQCHomeFrame::GetPrevLink(ZQCTextMatch*& current, ZQCTextMatch*& first)
{
    ZQCFrameBase* frame = GetSelectedFrame();
    return frame ? frame->GetPrevLink(current, first) : nullptr;
}

int ZQCHomeFrame::ScrollBy(int distance)
{
    ZQCFrameBase* frame = GetSelectedFrame();
    return frame ? frame->Scroll(distance) : 0;
}

void ZQCHomeFrame::ScrollToTop()
{
    if (ZQCFrameBase* frame = GetSelectedFrame()) frame->ScrollToTop();
}

void ZQCHomeFrame::ScrollToBottom()
{
    if (ZQCFrameBase* frame = GetSelectedFrame()) frame->ScrollToBottom();
}
