// CGeneralView: its launchers. Each launcher says what is asked for, and the loader does the rest.

#include "browser/GeneralView.h"
#include "browser/home/AutoLogin.h"
#include "browser/home/HomeTabList.h"
#include "browser/loading/ServerAddresses.h"
#include "browser/loading/ViewLoader.h"
#include "document/Form.h"
#include "layout/Frame.h"

#include <utility>

// Starts the loads that a view can ask for. Most launchers first note the address in m_navigation,
// then build a request and hand it to m_loader, which also receives the stops, the socket notices
// and the reading of home pages. The transcode and security code launchers leave m_navigation
// alone, and early or extra start page requests go to the shared g_HomeTabList instead.
void CGeneralView::StartDownThread(ZQCForm* form, std::u16string_view address, const ZQCUrlParts* referrer)
{
    // An empty address falls back to the form's action. It is stored as given; only the loader's
    // target is made absolute.
    m_navigation.m_strRequestUrl = address.empty() && form ? std::u16string_view(form->GetAction()) : address;
    m_navigation.m_bFormAnswer = form != nullptr;
    m_loader->Start(MakeDownRequest(*this, form, referrer),
                    {.target = MakeAbsolute(m_navigation.m_strRequestUrl, referrer)});
}

void CGeneralView::StartFormThread(ZQCForm* form, std::u16string_view address, const ZQCUrlParts* referrer)
{
    const std::u16string& url = m_navigation.m_strRequestUrl = MakeAbsolute(address, referrer);
    // The address of a form sent by GET holds all that it sent.
    m_navigation.m_bFormAnswer = form && form->m_nMethod == FormMethod::Post;
    m_loader->Start(form ? MakeFormRequest(*form, referrer) : MakeDirectRequest(url, GetCurFrame()));
}

void CGeneralView::StartPostDataThread(std::u16string_view address, const CGeneralView* opener)
{
    // The opener supplies the referrer and frame, but the load and its recorded address belong to
    // this view.
    const CGeneralView& source = opener ? *opener : *this;
    m_navigation.m_strRequestUrl = MakeAbsolute(address, source.GetReferrer());
    m_navigation.m_bFormAnswer = false;
    m_loader->Start(MakeDirectRequest(m_navigation.m_strRequestUrl, source.GetCurFrame()));
}

void CGeneralView::StartTranscodeThread(std::u16string target)
{
    // Built before the move below, which gives the text away.
    const Request request = MakeTranscodeRequest(target);
    m_loader->Start(request, {.target = std::move(target)});
}

void CGeneralView::StartSecCodeThread(std::u16string text, ZQCCtrlImage* codeImage)
{
    const Request request = MakeSecCodeRequest(text);
    m_loader->Start(request, {.target = std::move(text), .codeImage = codeImage});
}

void CGeneralView::StartHomeThread(int tab)
{
    m_navigation.m_strRequestUrl.clear();
    m_navigation.m_strResponseUrl.clear();
    m_loader->StartHome(tab);
}

void CGeneralView::StartUpdateThread(std::u16string address)
{
    m_navigation.m_strRequestUrl = std::move(address);
    m_loader->Start(MakeUpdateRequest(m_navigation.m_strRequestUrl));
}

void CGeneralView::StartHomeThreadEx(int tab)
{
    // The start page is passed as no tab at all, other tabs by their number.
    g_HomeTabList.StartHomeThreadEx(tab == kStartPage ? std::nullopt : std::optional(tab));
}

// Otherwise the view first asks for the portal's addresses, or logs in.
void CGeneralView::AskForStartPageEarly()
{
    if (AreServerAddressesKnown() && !AutoLogin::IsDue()) g_HomeTabList.AskEarly(MakeTabInfoRequest());
}

void CGeneralView::StopLoading(DevicePages pages)
{
    m_loader->Stop(pages);
}

bool CGeneralView::ReadHomePage(int tab)
{
    return m_loader->ReadHomePage(tab);
}

void CGeneralView::OnSocketNotify(ZQCSOCKETNOTIFY& notice)
{
    m_loader->OnNotice(notice);
}
