#include "shell/LableCtrl.h"

#include "foundation/Scale.h"
#include "platform/window/Window.h"
#include "shell/WindowMgr.h"
#include "ui/FontMgr.h"
#include "ui/Messages.h"

namespace {

std::unique_ptr<ZQCLableCtrl> g_windowTabBar;

constexpr int kArrowCellUnits = 20;

} // namespace

ZQCLableCtrl& ZQCLableCtrl::GetInstance()
{
    if (!g_windowTabBar) {
        g_windowTabBar = std::make_unique<ZQCLableCtrl>(TabStyle::Window);
        g_windowTabBar->Hide();
    }
    return *g_windowTabBar;
}

void ZQCLableCtrl::DestroyInstance()
{
    g_windowTabBar.reset();
}

ZQCLableCtrl::ZQCLableCtrl(TabStyle style) : ZQCObject(ObjectType::LableCtrl), m_nStyle(style)
{
    m_nFontCode = kFontInterface;
}

// Tabs

int ZQCLableCtrl::AddTab(std::u16string_view title)
{
    m_vecTabs.push_back({.strTitle = std::u16string(title)});
    m_itCur = m_itFirstVisible = 0;
    ClearReCalc();
    return GetTabCount() - 1;
}

bool ZQCLableCtrl::RemoveTab(int index)
{
    if (!Has(index)) return false;
    m_vecTabs.erase(m_vecTabs.begin() + index);
    m_itCur = m_vecTabs.empty() ? kNone : std::max(index - 1, 0);
    m_itFirstVisible = m_vecTabs.empty() ? kNone : 0;
    m_bRevealCurrent = true;
    ClearReCalc();
    return true;
}

bool ZQCLableCtrl::SetTabTitle(int index, std::u16string_view title)
{
    if (!Has(index)) return false;
    m_vecTabs[index].strTitle = title;
    ClearReCalc();
    return true;
}

bool ZQCLableCtrl::SetTabData(int index, ZQCObject* data)
{
    if (!Has(index)) return false;
    m_vecTabs[index].pData = data;
    return true;
}

ZQCObject* ZQCLableCtrl::GetTabData(int index) const
{
    return Has(index) ? m_vecTabs[index].pData : nullptr;
}

void ZQCLableCtrl::SetTabLoading(int index, bool loading)
{
    if (Has(index)) m_vecTabs[index].bLoading = loading;
}

void ZQCLableCtrl::SetSkinNames(std::u16string_view background, std::u16string_view tab)
{
    m_strSkinBg = background;
    m_strSkinTab = tab;
}

// Selection

void ZQCLableCtrl::SetCurSel(int index, TabChange change)
{
    if (!Has(index)) return;
    m_nPrevSel = m_itCur;
    m_itCur = index;
    m_bRevealCurrent = true;
    if (change == TabChange::Silent) return;

    // The new tab shows before its page is built, which may take a while.
    ZQCWindowMgr::RedrawNow();
    NotifySelChange();
    ZQCWindowMgr::RedrawNow();
}

bool ZQCLableCtrl::SelectPrev(TabChange change)
{
    if (!Has(m_itCur)) return false;
    if (m_nStyle != TabStyle::Window) {
        m_itCur = std::max(m_itCur - 1, 0);
        // Also where it stays: the arrows may have scrolled it away.
        m_bRevealCurrent = true;
    }
    Announce(change);
    return true;
}

bool ZQCLableCtrl::SelectNext(TabChange change)
{
    if (!Has(m_itCur)) return false;
    if (m_nStyle != TabStyle::Window) {
        m_itCur = std::min(m_itCur + 1, GetTabCount() - 1);
        m_bRevealCurrent = true;
    }
    Announce(change);
    return true;
}

void ZQCLableCtrl::Announce(TabChange change)
{
    if (change == TabChange::Silent) return;
    NotifySelChange();
    ZQCWindowMgr::Redraw();
}

void ZQCLableCtrl::NotifySelChange()
{
    if (m_hWndOwner)
        SendMessage(m_hWndOwner, WM_TAB_SELECTED, m_itCur, m_nPrevSel);
    else
        ZQCWindowMgr::SendCall(GetRoot(), WM_TAB_SELCHANGE, ToParam(this), MAKELPARAM(m_itCur, m_nPrevSel));
}

// Input

void ZQCLableCtrl::OnLButtonDown(int x, int y)
{
    if (!IsEnabled() || m_vecTabs.empty()) return;
    if (m_pParent) m_pParent->WndProc(WM_SETFOCUS, ToParam<ZQCObject>(this), 0);

    m_nPrevSel = m_itCur;
    const RECT strip = GetAbsRect();
    const POINT point{x + strip.left - m_rcItem.left, y + strip.top - m_rcItem.top};
    if (PressArrow(strip, point)) return;

    const int pressed = TabAt(point);
    if (pressed == kNone || pressed == m_itCur) return;
    m_itCur = pressed;
    m_bRevealCurrent = true;
    NotifySelChange();
    ZQCWindowMgr::Redraw();
}

/// A tap on an arrow never picks a tab, also where an arrow that cannot scroll covers one. Several taps
/// may come before the next paint, which alone tells whether there is more to the right.
bool ZQCLableCtrl::PressArrow(const RECT& strip, POINT point)
{
    if (!HasArrows()) return false;
    const bool left = LeftArrowCell(strip).Contains(point.x, point.y);
    if (!left && !RightArrowCell(strip).Contains(point.x, point.y)) return false;

    if (left && CanScrollLeft())
        --m_itFirstVisible;
    else if (!left && CanScrollRight())
        m_itFirstVisible = std::min(m_itFirstVisible + 1, GetTabCount() - 1);
    else
        return true;
    m_bRevealCurrent = false;
    return true;
}

/// Only the tabs that the last paint drew.
int ZQCLableCtrl::TabAt(POINT point) const
{
    for (int index = m_itFirstVisible; index <= m_itLastVisible && index < GetTabCount(); ++index) {
        if (m_vecTabs[index].rcTab.Contains(point.x, point.y)) return index;
    }
    return kNone;
}

RECT ZQCLableCtrl::RightArrowCell(const RECT& strip)
{
    return {strip.right - Scale(kArrowCellUnits), strip.top, strip.right, strip.bottom};
}

RECT ZQCLableCtrl::LeftArrowCell(const RECT& strip)
{
    const RECT right = RightArrowCell(strip);
    return right.Offset(-right.Width(), 0);
}

bool ZQCLableCtrl::OnKeyDown(int key)
{
    if (!IsEnabled()) return true;
    m_nPrevSel = m_itCur;
    switch (key) {
    case VK_RETURN: return true;
    case VK_LEFT: return SelectPrev(TabChange::Notify);
    case VK_RIGHT: return SelectNext(TabChange::Notify);
    default: return false;
    }
}
