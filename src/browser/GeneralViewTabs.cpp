// CGeneralView: changing tabs, on the start page and within a compiled page.

#include "browser/GeneralView.h"
#include "browser/home/HomeFrame.h"
#include "browser/home/HomeTabList.h"
#include "platform/kernel/Debug.h"
#include "shell/LableCtrl.h"
#include "shell/Splash.h"
#include "shell/WindowMgr.h"

namespace {

constexpr uint32_t kStaleAfterMilliseconds = 30 * 60 * 1000;

bool IsStale(const ZQCHomeTab& tab)
{
    return tab.m_nUpdate != 0 && GetTickCount() - tab.m_dwSaveTick > kStaleAfterMilliseconds;
}

/// A tab is brought up to date as it is left, so that it never changes under the user's eyes.
void RefreshLeftTab(CGeneralView& view, ZQCHomeFrame& home, int tab)
{
    const uint32_t saved = g_HomeTabList.GetTabData(tab).value_or(0);
    if (saved != 0 && saved != home.GetTabTime(tab)) {
        DebugPrint("-----Read home page %d", tab);
        view.ReadHomePage(tab);
        home.SetTabTime(tab, saved);
    } else if (IsStale(*home.GetTabRecord(tab))) {
        DebugPrint("-----Down home page %d", tab);
        CGeneralView::StartHomeThreadEx(tab);
    }
}

void FillEmptyTab(CGeneralView& view, ZQCHomeFrame& home, int tab)
{
    if (view.ReadHomePage(tab)) {
        DebugPrint("-----Read home page %d", tab);
        home.SetTabTime(tab, 0);
    } else {
        DebugPrint("-----Down home page %d", tab);
        home.ShowUpdating(tab);
        view.StartHomeThread(tab);
    }
}

void SwitchStartPageTab(CGeneralView& view, ZQCHomeFrame& home, int tab, int previous)
{
    if (ZQCFrameBase* left = home.GetTabFrame(previous)) {
        left->Hide();
        if (!view.IsLocalPackage()) RefreshLeftTab(view, home, previous);
    }

    ZQCFrameBase* entered = home.GetTabFrame(tab);
    if (!entered) return;
    home.OnUserNotify(tab, 0);
    entered->Show();
    home.SetCurTabIndex(tab);
    // A placeholder may have outlived its request, which any later one cancels.
    const bool isEmpty = entered->GetChildCount() == 0 || home.GetTabRecord(tab)->m_fUpdating;
    if (isEmpty && !view.IsLocalPackage()) FillEmptyTab(view, home, tab);
}

void SwitchSection(const ZQCLableCtrl& strip, int tab, int previous)
{
    if (ZQCBlock* left = AsPlainBlock(strip.GetTabData(previous))) {
        left->LoseFocus();
        left->SetShown(false);
    }
    if (ZQCBlock* entered = AsPlainBlock(strip.GetTabData(tab))) entered->SetShown(true);
}

} // namespace

void CGeneralView::SwitchHomeTab(ZQCLableCtrl& strip, int tab, int previous)
{
    if (tab == previous) return;
    if (ZQCHomeFrame* home = GetShownHomeFrame(); home && home->OwnsTabBar(&strip))
        SwitchStartPageTab(*this, *home, tab, previous);
    else
        SwitchSection(strip, tab, previous);
    ZQCWindowMgr::Redraw();
}

void CGeneralView::OnSelectHome()
{
    const ZQCHomeFrame* home = GetShownHomeFrame();
    if (!home) return;
    DebugPrint("WM_SELECT_HOME");
    const int tab = home->GetCurTab();
    if (tab == ZQCFrame::kNoTab)
        DestroySplash();
    else if (!ReadHomePage(tab))
        StartHomeThread(tab);
    ZQCWindowMgr::Redraw();
}
