// CGeneralView: what it means when the user activates an element of the page.

#include "browser/GeneralView.h"
#include "browser/commands/FormCommands.h"
#include "browser/commands/PhoneCommands.h"
#include "browser/commands/Screens.h"
#include "document/Form.h"
#include "document/login/InlinePageMgr.h"
#include "layout/Frame.h"
#include "net/cookies/CookieMgr.h"
#include "shell/WindowMgr.h"
#include "ui/ViewCommand.h"

namespace {

// Turns an activated page element into an action. OnItemActivate records the element's base
// address, empties the link host and ends the card timer, then picks a handler by the concrete
// type of the item. Links and pictures need a current frame, then may dial a telephone address,
// and only after that become a request, a scroll or a navigation. Page commands are split between
// the helpers here and the view's general OnCommand, which receives whatever the switch does not
// name. The helpers hold no state of their own and rely on the m_navigation fields that
// OnItemActivate sets first.
constexpr char16_t kAnchorMark = u'@';

void ScrollToAnchor(const CGeneralView& view, std::u16string_view name)
{
    ZQCFrameBase* content = view.GetContentFrame();
    const ZQCObject* anchor = content ? content->FindAnchor(name) : nullptr;
    if (!anchor) return;
    content->FinishCalc();
    if (anchor->GetViewPos() == ViewPos::Inside) return;
    // The distance is the content's top minus the anchor's: with tops at 40 and 300 it is -260.
    content->Scroll(content->GetAbsRect().top - anchor->GetAbsRect().top);
    ZQCWindowMgr::Redraw();
}

/// A "tel:" address dials rather than loads, from a text or a picture.
bool DialsTelephoneLink(std::u16string_view address)
{
    const std::optional<std::u16string> number = ReadTelephoneLink(address);
    if (number) DialNumber(*number);
    return number.has_value();
}

void FollowLink(CGeneralView& view, const ItemLink& link)
{
    // Set before the early return, so the host is recorded even when no frame exists or the
    // address dials.
    view.m_navigation.m_strLinkHost = link.host;
    if (!view.GetCurFrame() || DialsTelephoneLink(link.address)) return;

    // The first match wins, so a large picture takes precedence over a server action. An address
    // of "@top" looks for the anchor "top" and loads nothing. A read-ahead link navigates only
    // when ShowCachedPage returns false.
    if (link.isLargePicture)
        view.RequestLargePicture(link.address);
    else if (link.server.action != 0)
        view.RequestAction(link.server);
    else if (link.address.starts_with(kAnchorMark))
        ScrollToAnchor(view, link.address.substr(1));
    else if (!link.isReadAhead || !view.ShowCachedPage(link.address))
        view.Navigate(link.address);
}

void FollowPicture(CGeneralView& view, const ItemPictureLink& picture)
{
    if (!view.GetCurFrame() || DialsTelephoneLink(picture.address)) return;
    if (picture.server.action != 0)
        view.RequestAction(picture.server);
    else if (!picture.address.empty())
        view.Navigate(picture.address);
    else if (!picture.largePicture.empty())
        view.RequestLargePicture(picture.largePicture);
}

void ResetForm(ZQCForm* form)
{
    if (form) form->ResetFields();
    ZQCWindowMgr::Redraw();
}

void RunServerAction(CGeneralView& view, ServerAction element, ZQCForm* form)
{
    if (view.GetCurFrame() && element.action != 0) view.RequestAction(element, form);
}

/// Forgets the site's cookies and, as the command asks, logs out and loads the page again.
void SignOut(CGeneralView& view, int command)
{
    if (!view.GetCurFrame()) return;
    ZQCCookieMgr& cookies = ZQCCookieMgr::GetInstance();
    if (const ZQCUrlParts* page = view.GetReferrer()) cookies.DeleteHost(page->host);
    if (!view.m_navigation.m_strActivateBase.empty()) cookies.DeleteHost(view.m_navigation.m_strActivateBase);

    // ClearHostCookies reloads without logging out, Logout logs out without reloading, and
    // LogoutAndReload does both. The cookies are deleted before either step, so the reload starts
    // without them.
    if (command != ViewCommand::ClearHostCookies) ZQCInlinePageMgr::GetInstance().Logout();
    if (command != ViewCommand::Logout) view.OnCommand(ViewCommand::Reload);
}

void RunPageCommand(CGeneralView& view, ZQCObject* element, const ItemPageCommand& item)
{
    ZQCForm* form = element ? element->m_pForm : nullptr;
    switch (item.command) {
    case ViewCommand::SubmitForm: SubmitForm(view, element, item.server); break;
    case ViewCommand::ResetForm: ResetForm(form); break;
    case ViewCommand::ServerAction: RunServerAction(view, item.server, form); break;
    case ViewCommand::PostPicture: OpenUploadScreen(view); break;
    case ViewCommand::Dial: DialNumber(item.parameter); break;
    case ViewCommand::SendSms: SendSms({}, {}, item.parameter); break;
    case ViewCommand::ClearHostCookies:
    case ViewCommand::Logout:
    case ViewCommand::LogoutAndReload: SignOut(view, item.command); break;
    default: view.OnCommand(item.command, nullptr, &item); break;
    }
}

} // namespace

void CGeneralView::OnItemActivate(ZQCObject* element, ZQCItemData* item)
{
    // Without an element the base becomes empty, which SignOut takes to mean that there is no
    // second host to forget.
    m_navigation.m_strActivateBase = element ? element->GetBaseUrl(true) : std::u16string();
    m_navigation.m_strLinkHost.clear();
    EndCardTimer();

    if (const auto* link = ItemAs<ItemLink>(item))
        FollowLink(*this, *link);
    else if (const auto* picture = ItemAs<ItemPictureLink>(item))
        FollowPicture(*this, *picture);
    else if (const auto* command = ItemAs<ItemPageCommand>(item))
        RunPageCommand(*this, element, *command);
    else if (const auto* input = ItemAs<ItemFormInput>(item))
        FetchSecurityCode(*this, *input);
    else if (const auto* picker = ItemAs<ItemPickerCommand>(item))
        RunFilePicker(*this, *picker);
    else if (const auto* row = ItemAs<ItemListRow>(item); row && !row->text.empty())
        OpenUrl(row->text, false);
}
