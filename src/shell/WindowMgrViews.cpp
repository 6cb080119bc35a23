// ZQCWindowMgr: the browser windows and their stacks of views.

#include "platform/window/Window.h"
#include "shell/BrowserWindow.h"
#include "shell/LableCtrl.h"
#include "shell/TitleBar.h"
#include "shell/WindowMgr.h"
#include "ui/Messages.h"
#include "ui/Page.h"

namespace {

/// Any message may remove a view, and with it others.
void Tell(ZQCPage* view, UINT message, WPARAM wParam = 0)
{
    // A null view has to fail this check too: SyncBars passes one when the current window is
    // empty.
    if (ZQCWindowMgr::IsObjectAlive(view)) view->WndProc(message, wParam, 0);
}

} // namespace

// Queries

ZQCBrowserWindow* ZQCWindowMgr::GetWindowAt(int index) const
{
    return index >= 0 && index < GetWindowCount() ? m_vecWindows[index].get() : nullptr;
}

ZQCHttp* ZQCWindowMgr::GetWindowHttp(int index) const
{
    ZQCBrowserWindow* window = GetWindowAt(index);
    return window ? &window->GetHttp() : nullptr;
}

int ZQCWindowMgr::GetViewCount(int index) const
{
    const ZQCBrowserWindow* window = GetWindowAt(index);
    return window ? window->GetViewCount() : 0;
}

ZQCPage* ZQCWindowMgr::GetTopView(int index) const
{
    const ZQCBrowserWindow* window = GetWindowAt(index);
    return window ? window->GetTopView() : nullptr;
}

ZQCPage* ZQCWindowMgr::GetPreviousView(const ZQCPage* view) const
{
    if (!view) view = GetCurrentView();
    // The view names its own window, so this also works for a view that is not in front, as long
    // as DestroyWindowAt keeps the indexes right.
    const ZQCBrowserWindow* window = view ? GetWindowAt(view->m_nWindowIndex) : nullptr;
    for (int position = 0; window && position < window->GetViewCount(); ++position) {
        if (window->GetView(position) == view) return window->GetView(position - 1);
    }
    return nullptr;
}

std::vector<ZQCPage*> ZQCWindowMgr::GetAllViews() const
{
    std::vector<ZQCPage*> views;
    for (const auto& window : m_vecWindows)
        std::ranges::copy(window->GetViews(), std::back_inserter(views));
    return views;
}

int ZQCWindowMgr::FindFavoriteWindow() const
{
    // Only the bottom view counts, and with several such windows the last one wins.
    for (int index = GetWindowCount() - 1; index >= 0; --index) {
        const ZQCPage* bottom = m_vecWindows[index]->GetView(0);
        if (bottom && bottom->Is(ObjectType::FavoriteView)) return index;
    }
    return -1;
}

// Windows

int ZQCWindowMgr::OpenWindow(std::u16string_view title, std::unique_ptr<ZQCPage> view, bool background)
{
    if (GetWindowCount() >= kMaxWindows && !(view && view->Is(ObjectType::FavoriteView))) {
        Discard(std::move(view));
        return -1;
    }

    ZQCLableCtrl& tabBar = ZQCLableCtrl::GetInstance();
    // The tab's index becomes the window's, so the tabs and m_vecWindows must grow and shrink
    // together.
    const int index = tabBar.AddTab(title);
    // The new window is not in the list yet, so the views told about the bar are the first
    // window's.
    if (index == 1) ShowTabBar(true);
    m_vecWindows.push_back(std::make_unique<ZQCBrowserWindow>());
    if (view) PushViewAt(index, std::move(view));

    Tell(GetCurrentView(), WM_VIEW_ACTIVATE, false);
    if (!background) m_nCurWindow = index;
    // The tab bar answers with WM_TAB_SELECTED, which activates the window.
    tabBar.SetCurSel(m_nCurWindow);
    Redraw();
    return index;
}

// Takes leave of the old view while m_nCurWindow still names it, then moves the index. The new
// view gets WM_VIEW_ACTIVATE last, once titles and bars are settled. The messages go through Tell,
// because the handler of an earlier one may have removed the view.
void ZQCWindowMgr::SwitchWindow(int index, bool selectTab)
{
    if (ZQCPage* previous = GetCurrentView()) {
        previous->Deactivate();
        Tell(previous, WM_ACTIVATE, WA_INACTIVE);
        Tell(previous, WM_VIEW_ACTIVATE, false);
    }

    // An index that fits no window falls back to 0, even when the last window has just closed; the
    // switch then ends early for want of a view.
    m_nCurWindow = GetWindowAt(index) ? index : 0;
    if (selectTab) ZQCLableCtrl::GetInstance().SetCurSel(m_nCurWindow);

    ZQCPage* view = GetCurrentView();
    if (!view) return;
    SetWindowText(GetMainWindow(), view->GetTitle());
    SyncTitles(m_nCurWindow);
    Tell(view, WM_ACTIVATE, WA_ACTIVE);
    SyncBars();
    Tell(view, WM_VIEW_ACTIVATE, true);
}

void ZQCWindowMgr::NextWindow()
{
    // Wraps around: of three windows, index 2 leads to (2 + 1) % 3 = 0. The check also keeps an
    // empty list from dividing by zero.
    if (GetWindowAt(m_nCurWindow)) SwitchWindow((m_nCurWindow + 1) % GetWindowCount(), true);
}

// The tab goes first, and if it cannot be removed the window stays. ShowTabBar needs a remaining
// window, which the count of 1 ensures.
bool ZQCWindowMgr::CloseWindow(int index)
{
    if (!GetWindowAt(index) || !ZQCLableCtrl::GetInstance().RemoveTab(index)) return false;
    DestroyWindowAt(index);
    if (GetWindowCount() == 1) ShowTabBar(false);
    SwitchWindow(m_nCurWindow, true);
    return true;
}

void ZQCWindowMgr::DestroyWindowAt(int index)
{
    // The views go while their window still has its index.
    m_vecWindows[index]->Close();
    m_vecWindows.erase(m_vecWindows.begin() + index);
    // Keeps the same window in front when an earlier one goes: closing 1 with 3 in front gives 2.
    // Closing the front window moves to its left neighbour, or for window 0 stays at 0, where the
    // next one has moved in.
    if (index <= m_nCurWindow) m_nCurWindow = std::max(m_nCurWindow - 1, 0);

    for (int later = index; later < GetWindowCount(); ++later) {
        for (ZQCPage* view : m_vecWindows[later]->GetViews())
            view->m_nWindowIndex = later;
    }
}

/// The bar comes with the second window and goes with it, so only the first one's views have to move.
void ZQCWindowMgr::ShowTabBar(bool show)
{
    if (show)
        ZQCLableCtrl::GetInstance().Show();
    else
        ZQCLableCtrl::GetInstance().Hide();
    for (ZQCPage* view : m_vecWindows.front()->GetViews())
        Tell(view, WM_TABBAR_CHANGED);
}

// Views

int ZQCWindowMgr::PushViewAt(int index, std::unique_ptr<ZQCPage> view)
{
    ZQCBrowserWindow* window = GetWindowAt(index);
    if (!window || !view) return -1;

    if (ZQCPage* covered = GetCurrentView()) {
        Tell(covered, WM_ACTIVATE, WA_INACTIVE);
        covered->Deactivate();
    }

    const int position = window->GetViewCount();
    // `view` is empty after the move, so the page is reached by reference. It has its index and
    // its place in the stack before Create, so that lookups such as GetPreviousView already work
    // there.
    ZQCPage& page = *view;
    page.m_nWindowIndex = index;
    window->Push(std::move(view));
    page.Create();

    SyncBars();
    FlushInputMessages();
    SyncTitles(index);
    Redraw();
    return position;
}

int ZQCWindowMgr::PushView(std::unique_ptr<ZQCPage> view)
{
    return PushViewAt(m_nCurWindow, std::move(view));
}

void ZQCWindowMgr::RemoveViewAt(int index, ZQCPage* view)
{
    if (ZQCBrowserWindow* window = GetWindowAt(index); window && view) {
        window->Remove(view);
        // CloseWindow ends in SwitchWindow, which activates the next view and settles bars and
        // titles, so nothing is left to do here.
        if (window->GetViewCount() == 0) {
            CloseWindow(index);
            return;
        }
    }

    SyncBars();
    FlushInputMessages();
    Tell(GetTopView(index), WM_ACTIVATE, WA_ACTIVE);
    SyncTitles(index);
}

void ZQCWindowMgr::PopToFirstView()
{
    if (IsCurrentWindowEmpty()) return;
    // One view has to remain, because the current view is used below without a check.
    m_vecWindows[m_nCurWindow]->PopTo(1);
    SyncBars();
    GetCurrentView()->Deactivate();
    SyncTitles(m_nCurWindow);
}

void ZQCWindowMgr::UpdateViewImages()
{
    for (ZQCPage* view : GetAllViews())
        view->InitMenuIcons();
}

/// Gives the current view the title bar that it wants, and has it place its parts around the bars.
void ZQCWindowMgr::SyncBars()
{
    ZQCPage* view = GetCurrentView();
    // The title bar is settled before the view hears of the change, since its height is taken from
    // the view's space.
    ZQCTitleBar::GetInstance().SetShown(!view || !view->ShowsStartTabs());
    Tell(view, WM_SETTINGCHANGE, SETTINGCHANGE_RESET);
    PlaceTabBar();
}

/// A window's tab shows the title of its top view, the title bar that of the current one.
void ZQCWindowMgr::SyncTitles(int index)
{
    if (const ZQCPage* top = GetTopView(index))
        ZQCLableCtrl::GetInstance().SetTabTitle(index, top->GetTitle());
    if (const ZQCPage* current = GetCurrentView())
        ZQCTitleBar::GetInstance().m_strTitle = current->GetTitle();
}
