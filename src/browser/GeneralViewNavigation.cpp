// CGeneralView: which road an address takes.

#include "browser/GeneralView.h"
#include "browser/home/HomeFrame.h"
#include "browser/loading/Request.h"
#include "browser/loading/Transfer.h"
#include "browser/loading/ViewLoader.h"
#include "document/Form.h"
#include "foundation/Url.h"
#include "layout/Frame.h"
#include "shell/Prompt.h"
#include "shell/WindowMgr.h"
#include "ui/ViewCommand.h"

#include <utility>

const ZQCUrlParts* CGeneralView::GetReferrer() const
{
    const ZQCFrame* frame = GetCurFrame();
    return frame ? frame->GetURLParts() : nullptr;
}

std::u16string CGeneralView::GetPageAddress() const
{
    const ZQCUrlParts* parts = GetReferrer();
    return parts ? parts->ToString(true) : std::u16string();
}

std::u16string CGeneralView::GetPageOrRequestAddress() const
{
    const std::u16string address = GetPageAddress();
    return address.empty() ? m_navigation.m_strRequestUrl : address;
}

ZQCHomeFrame* CGeneralView::GetHomeFrame() const
{
    return dynamic_cast<ZQCHomeFrame*>(GetPage(FindHomeFrame()));
}

ZQCHomeFrame* CGeneralView::GetShownHomeFrame() const
{
    return dynamic_cast<ZQCHomeFrame*>(GetCurFrame());
}

ZQCFrameBase* CGeneralView::GetContentFrame() const
{
    const ZQCHomeFrame* home = GetShownHomeFrame();
    return home ? home->GetSelectedFrame() : GetCurFrame();
}

ZQCObject* CGeneralView::GetFocusedElement() const
{
    ZQCFrame* frame = GetCurFrame();
    return frame ? frame->GetFocusObj() : nullptr;
}

bool CGeneralView::IsFetchedDirectly(std::u16string_view address) const
{
    const ZQCFrame* frame = GetCurFrame();
    const ZQCUrlParts* page = GetReferrer();
    return (page && IsWapHostRequest(*page)) || (frame && frame->m_fMarkupPage) || IsWapHostUrl(address);
}

/// Through the transcoding service such an address would only come back as a failure of that.
bool CGeneralView::RefusesAddress(std::u16string_view address) const
{
    if (!IsOtherSchemeUrl(address)) return false;
    FlushInputMessages();
    ShowPrompt(nullptr, FailureText::kOtherScheme, PromptStyle::Error, {.cookie = m_nWindowIndex});
    return true;
}

void CGeneralView::OpenUrl(std::u16string_view address, bool typed)
{
    FlushInputMessages();
    if (RefusesAddress(address)) return;
    if (typed) m_navigation.m_strTypedUrl = address;
    m_navigation.Restart();
    if (IsLocalHomePageUrl(address))
        OnCommand(ViewCommand::Home);
    else if (IsWapHostUrl(address))
        StartFormThread(nullptr, address, nullptr);
    else
        StartDownThread(nullptr, address, nullptr);
}

void CGeneralView::Navigate(std::u16string_view address)
{
    m_navigation.Restart();
    Route(FillInPageVariables(address));
}

std::u16string CGeneralView::FillInPageVariables(std::u16string_view address) const
{
    std::u16string filled(address);
    const ZQCFrame* page = GetCurFrame();
    if (page && page->m_pForm)
        page->m_pForm->ReplaceVariables(filled, VariableUse::Address, page->m_pForm->GetSubmitCharset());
    return filled;
}

void CGeneralView::LoadInPlace(std::u16string_view address)
{
    m_navigation.Restart();
    // The start page has no room for an ordinary page, so there the answer is added after it.
    m_navigation.m_bReplacePage = !ShowsStartPage();
    Route(address);
}

void CGeneralView::Route(std::u16string_view address)
{
    if (RefusesAddress(address)) return;
    if (IsFetchedDirectly(address))
        StartFormThread(nullptr, address, GetReferrer());
    else
        StartDownThread(nullptr, address, GetReferrer());
}

void CGeneralView::RequestPage(std::u16string_view address)
{
    m_navigation.Restart();
    StartDownThread(nullptr, address, GetReferrer());
}

void CGeneralView::RequestAction(ServerAction element, ZQCForm* form)
{
    m_navigation.Restart(element);
    StartDownThread(form, {}, GetReferrer());
}

void CGeneralView::RequestLargePicture(std::u16string address)
{
    m_navigation.Restart();
    StartTranscodeThread(std::move(address));
}

bool CGeneralView::ShowCachedPage(std::u16string_view address)
{
    return m_loader->ShowCachedPage(MakeAbsolute(address, GetReferrer()));
}

bool CGeneralView::CanReleasePage(int index) const
{
    const ZQCFrame* frame = GetPage(index);
    const bool isBuilt = frame && !IsBuildingMarkup(*frame) && !m_loader->IsBuildingPackageInto(*frame);
    return isBuilt && !IsLocalPackage() && ZQCGeneralPage::CanReleasePage(index);
}

/// As a reload would, but the pages ahead stay, and the answer comes from the page cache if it holds it.
void CGeneralView::LoadReleasedPage()
{
    const KeptPlace* place = GetReleasedPlace();
    if (!place) return;
    const std::u16string address = place->address;
    if (m_loader->ShowCachedPage(address, true)) return;
    m_navigation.Restart();
    m_navigation.m_bReplacePage = true;
    Route(address);
}

bool CGeneralView::ShowVisitedPage(int index)
{
    if (GetPage(index) && index != GetCurIndex()) m_loader->LeaveUnopenedPage();
    const bool moved = GetPage(index) && GoTo(index);
    if (moved) {
        m_loader->FollowShownPage();
        MarkMatchesAgain();
    }
    ZQCWindowMgr::Redraw();
    return moved;
}
