// CGeneralView: the steps that compiled pages, markup pages and the attachment page have in common.

#include "browser/GeneralView.h"
#include "browser/home/HomeFrame.h"
#include "document/Form.h"
#include "document/login/InlinePage.h"
#include "foundation/Options.h"
#include "foundation/Url.h"
#include "net/cookies/CookieMgr.h"
#include "screens/SearchView.h"
#include "screens/stores/History.h"
#include "screens/stores/UserInfo.h"
#include "shell/LableCtrl.h"
#include "shell/WindowMgr.h"
#include "ui/FontMgr.h"

#include <optional>
#include <utility>

namespace {

/// Of a start page, the address of the tab that is being built.
const ZQCUrlParts* GetAddressInBuild(const ZQCFrame& frame)
{
    const auto* home = dynamic_cast<const ZQCHomeFrame*>(&frame);
    const ZQCFrameBase* content = home ? home->GetTabFrame(home->GetCurTabIndex()) : &frame;
    return content ? content->GetURLParts() : nullptr;
}

} // namespace

std::u16string GetSiteKey(const ZQCUrlParts* page, std::u16string_view otherAddress)
{
    if (page && !page->host.empty()) return page->host;
    return InternetCrackUrl(otherAddress, UrlEscapes::Decode).value_or(UrlComponents{}).hostName;
}

ZQCFrame& CGeneralView::AddNewFrame(bool isStartPage)
{
    std::unique_ptr<ZQCFrame> owned = MakeFrame(isStartPage);
    ZQCFrame& frame = *owned;
    frame.m_fFormAnswer = !isStartPage && m_navigation.m_bFormAnswer;
    AddPage(std::move(owned));
    return frame;
}

std::unique_ptr<ZQCFrame> CGeneralView::MakeFrame(bool isStartPage)
{
    std::unique_ptr<ZQCFrame> frame =
        isStartPage ? std::make_unique<ZQCHomeFrame>() : std::make_unique<ZQCFrame>();
    frame->m_nMarginLeft = isStartPage ? 0 : Scale(2);
    frame->m_nMarginTop = frame->m_nMarginBottom = Scale(3);
    frame->m_fTapAndHold = true;
    frame->m_fDrawBackground = true;
    frame->m_nScrollMode = ScrollMode::Animated;
    frame->m_nFocusMode = FocusMode::AtPenDown;
    frame->m_nFontCode = kFontContent;

    const RECT rect = GetFrameRect(isStartPage);
    frame->Move(rect.left, rect.top, rect.Width(), rect.Height());
    return frame;
}

void CGeneralView::ShowBareStartPage()
{
    if (GetCurFrame()) return;
    AddNewFrame(true);
    ActivateCurFrame();
    ZQCWindowMgr::Redraw();
}

void CGeneralView::ClearCurrentFrame()
{
    ZQCFrame* frame = GetCurFrame();
    if (!frame) return;
    m_build.m_pLoginForm = nullptr;
    frame->m_pForm = nullptr;
    frame->DeleteForms();
    frame->ClearContent();
    // A page that let go of its tree may come back as another, which names itself.
    if (GetReleasedPlace()) ShowTitle({}, frame);
    // It names a host whose cookies go with the page's requests, and the next page may be another server's.
    frame->SetURLString({});
    frame->m_fFormAnswer = m_navigation.m_bFormAnswer;
}

void CGeneralView::ShowTitle(std::u16string_view title, ZQCFrame* frame)
{
    SetPageTitle(title, frame, true);
    ZQCLableCtrl::GetInstance().SetTabTitle(m_nWindowIndex, GetTitle());
}

void CGeneralView::UseCookiesOf(std::u16string_view host)
{
    if (CookieJarRef jar = ZQCCookieMgr::GetInstance().GetJar(host)) m_pCookieJar = std::move(jar);
}

void CGeneralView::FillSavedLogin(const ZQCFrame& frame)
{
    if (!m_build.m_pLoginForm) return;
    const std::u16string site = GetSiteKey(GetAddressInBuild(frame), m_navigation.m_strRequestUrl);
    if (const std::optional<ZQCLoginEntry> login = ZQCUserInfo::GetInstance().GetLogin(site))
        m_build.m_pLoginForm->FillLogin(login->userName, login->password, Siblings::Ask);
}

void CGeneralView::RecordVisit(const ZQCFrame& frame)
{
    // A page that is built again after it was let go has been recorded when it was first visited.
    if (&frame == GetCurFrame() && IsPageReleased(GetCurIndex())) return;

    const std::u16string typed = std::exchange(m_navigation.m_strTypedUrl, {});
    if (!typed.empty() && (typed == m_navigation.m_strRequestUrl || typed == m_navigation.m_strResponseUrl))
        ZQCSearchView::SetSiteTitle(typed, frame.GetTitle());

    const bool movesOn = !m_navigation.m_strPendingUrl.empty();
    if (movesOn || frame.m_fHomePage || !ZQCOptions::GetInstance().m_bSaveHistory) return;
    std::u16string address = frame.GetURLParts()->ToString(true);
    if (address.empty() && frame.m_fMarkupPage) address = m_navigation.m_strRequestUrl;
    if (ZQCHistory::GetInstance().Add(frame.GetTitle(), address)) g_ThisHistoryPage.OnPageChanged(true);
}
