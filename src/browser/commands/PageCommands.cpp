/*
 * Carries out the view's commands for moving between pages, finding text, acting on the focused
 * element and handling an offered attachment. Back and forward share Step, which shows pages that
 * the view already holds, while GoHome and ReloadPage start requests where needed. Commands on
 * elements read the focused element's item data and do nothing when it is of another kind. Several
 * commands can replace or remove the current page, so what they need from it is read or copied
 * first.
 */
#include "browser/commands/PageCommands.h"

#include "browser/GeneralView.h"
#include "browser/commands/Screens.h"
#include "browser/home/HomeFrame.h"
#include "browser/loading/AttachmentPage.h"
#include "controls/fields/EditField.h"
#include "controls/text/FindBar.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Options.h"
#include "net/cookies/CookieMgr.h"
#include "platform/window/Window.h"
#include "screens/downloads/DownloadMgr.h"
#include "shell/Prompt.h"
#include "shell/WindowMgr.h"
#include "shell/menu/MenuBar.h"
#include "ui/ViewCommand.h"
#include "ui/image/SlideEffect.h"

#include <utility>

namespace {

/// Elements that click each other may do so in a circle.
constexpr int kMaxClickChain = 8;

bool Step(CGeneralView& view, int distance, SlideKind slide)
{
    const int index = view.GetCurIndex() + distance;
    ZQCFrame* target = view.GetPage(index);
    // Null means that there is no page on that side: from page 0, a step of -1 asks for index -1
    // and changes nothing.
    if (!target) return false;
    // Has to run before the visited page is shown, while GetCurFrame still gives the page that
    // slides out.
    if (ZQCOptions::GetInstance().m_bPageSlide) view.SlideTo(view.GetCurFrame(), target, slide);
    return view.ShowVisitedPage(index);
}

const ZQCItemData* GetFocusedItem(const CGeneralView& view)
{
    const ZQCObject* element = view.GetFocusedElement();
    return element ? element->GetItemData() : nullptr;
}

} // namespace

// Going places

bool StepBack(CGeneralView& view)
{
    // For a local package, going back closes its view instead. The result is then false, as no
    // earlier page was shown, and the view is not touched after its removal.
    if (!view.IsLocalPackage()) return Step(view, -1, SlideKind::Right);
    ZQCWindowMgr::GetInstance().RemoveView(&view);
    ZQCWindowMgr::Redraw();
    return false;
}

bool StepForward(CGeneralView& view)
{
    return Step(view, 1, SlideKind::Left);
}

void GoHome(CGeneralView& view)
{
    constexpr int kFirstTab = 0;
    view.StopLoading(DevicePages::Drop);
    view.m_navigation.Restart();
    // The old start page goes first, so that a frame found by GetHomeFrame below is the newly read
    // one.
    view.RemoveHomeFrame();
    view.UpdateNavButtons();
    // A start page that is still being read has no tabs yet: it asks for its selected one once it is built.
    if (!view.ReadHomePage(CGeneralView::kStartPage))
        view.StartHomeThread(CGeneralView::kStartPage);
    else if (view.GetHomeFrame() && !view.ReadHomePage(kFirstTab))
        view.StartHomeThread(kFirstTab);
}

void StopPageLoad(CGeneralView& view)
{
    view.StopLoading(DevicePages::Finish);
    // A page that let go of its tree and was being built again comes no further than it has.
    view.EndReload();
    // Stopped before its first page came, as behind the splash, the view would stand empty. A local package
    // goes on being built into its own page.
    if (!view.IsLocalPackage()) view.ShowBareStartPage();
}

void ReloadPage(CGeneralView& view)
{
    const std::u16string address = view.GetPageOrRequestAddress();
    const ZQCHomeFrame* home = view.GetShownHomeFrame();
    // On the start page the selected tab is loaded again; a view without an address gets the start
    // page; any other page is loaded into its own place.
    if (home || address.empty()) {
        view.m_navigation.Restart();
        view.StartHomeThread(home ? home->GetCurTab() : CGeneralView::kStartPage);
    } else {
        view.LoadInPlace(address);
    }
}

void ScrollToEnd(CGeneralView& view, Direction direction)
{
    ZQCFrame* frame = view.GetCurFrame();
    if (!frame) return;
    if (direction == Direction::Up)
        frame->ScrollToTop();
    else
        frame->ScrollToBottom();
    ZQCWindowMgr::Redraw();
}

void ShowNextHomeTab(CGeneralView& view)
{
    if (ZQCHomeFrame* home = view.GetShownHomeFrame()) home->NextTab();
}

void BeginFind(CGeneralView& view)
{
    if (IsSmartPhone()) return OpenFindScreen(view);
    // Set before Relayout, so that the new layout can take the bar into account; the matches are
    // marked after it.
    ZQCOptions::GetInstance().m_bFindBarShown = true;
    ZQCWindowMgr::GetInstance().Relayout();
    view.MarkMatchesAgain();
    ZQCWindowMgr::Redraw();
}

// The page's elements

std::u16string GetFocusedLink(const CGeneralView& view)
{
    const auto* link = ItemAs<ItemLink>(GetFocusedItem(view));
    return link ? link->address : std::u16string();
}

std::u16string GetFocusedPictureLink(const CGeneralView& view)
{
    const auto* picture = ItemAs<ItemPictureLink>(GetFocusedItem(view));
    return picture ? picture->address : std::u16string();
}

void ShowLargePicture(CGeneralView& view)
{
    const auto* picture = ItemAs<ItemPictureLink>(GetFocusedItem(view));
    if (picture && !picture->largePicture.empty()) view.RequestLargePicture(picture->largePicture);
}

void ShowContextMenu(CGeneralView& view)
{
    const ZQCFrame* frame = view.GetCurFrame();
    ZQCObject* element = view.GetFocusedElement();
    // An edit field gets no menu from here.
    if (!frame || ZQCEditField::From(element)) return;

    ZQCMenuBar& menu = ZQCWindowMgr::GetInstance().GetContextMenu(element);
    menu.SetItemState(ViewCommand::AddBookmark, EnabledIf(!frame->m_fHomePage));
    // The frame's rectangle is in client coordinates and the menu is placed on the screen. With
    // the client area at (100, 50), a frame at (0, 20) gives (100, 70).
    const POINT origin = ClientToScreen(ZQCWindowMgr::GetMainWindow(), {});
    menu.ShowMenu(&view, frame->GetItemRect().Offset(origin.x, origin.y));
}

void ClickElement(CGeneralView& view, const ItemPageCommand* command)
{
    ZQCFrame* frame = view.GetCurFrame();
    // Follows elements whose own command is again a click. If the command names B and B clicks C,
    // which holds a link, the second round activates C. Two elements that name each other use up
    // the 8 rounds, and nothing is activated.
    for (int clicks = 0; frame && command && clicks < kMaxClickChain; ++clicks) {
        ZQCObject* element = command->parameter.empty() ? nullptr : frame->FindByName(command->parameter);
        // An empty or unknown name ends the chain without a click.
        if (!element) return;
        command = ItemAs<ItemPageCommand>(element->GetItemData());
        // Data of another kind leaves the command null, so links and the like are activated here
        // too, with their own data.
        if (!command || command->command != ViewCommand::ClickElement)
            return view.OnItemActivate(element, element->GetItemData());
    }
}

void RunDropMenuEntry(CGeneralView& view, int command, const ZQCMenuBar* menu)
{
    ZQCFrame* frame = view.GetCurFrame();
    // Compared before the menu is read: a command from a menu that is not the current page's, as
    // after a page change, is dropped.
    if (!menu || !frame || menu != frame->GetPopupMenu()) return;
    const ZQCMenuItem* entry = menu->FindItem(command);
    const ZQCItemData* item = entry ? entry->data.get() : nullptr;

    if (const auto* link = ItemAs<ItemLink>(item)) {
        view.RequestPage(link->address);
    } else if (const auto* pageCommand = ItemAs<ItemPageCommand>(item)) {
        // The command may replace the page, and its menu with it.
        ZQCItemData copy(*pageCommand);
        view.OnItemActivate(frame, &copy);
    }
}

// The attachment page

void DownloadAttachment(CGeneralView& view)
{
    const ZQCFrame* frame = view.GetCurFrame();
    if (!frame) return;
    // Refers into the frame, so every use has to come before LeaveAttachment, which may remove
    // that page.
    const OfferedFile& attachment = frame->m_offeredFile;
    ZQCDownloadMgr& downloads = ZQCDownloadMgr::GetInstance();
    downloads.AddTask(attachment.m_strAttachUrl, GetAttachmentSaveName(attachment.m_strAttachName),
                      {.cookie = GetCookieForUrl(attachment.m_strAttachUrl)});
    // A list that cannot be saved is reported, but the task stays added and its window still
    // opens.
    if (!downloads.SaveList()) ShowSaveFailed();
    ShowDownloadsWindow();
    LeaveAttachment(view);
}

void LeaveAttachment(CGeneralView& view)
{
    ZQCWindowMgr& windows = ZQCWindowMgr::GetInstance();
    // Goes back a page if the view has another one, else closes this window if there are others.
    // For the last page of the last window it closes the program, by a posted message that is
    // handled after this command has returned.
    if (view.GetPageCount() > 1)
        view.RemoveCurPage();
    else if (windows.GetWindowCount() > 1)
        windows.CloseWindow(view.m_nWindowIndex);
    else
        PostMessage(ZQCWindowMgr::GetMainWindow(), WM_CLOSE);
    ZQCWindowMgr::Redraw();
}
