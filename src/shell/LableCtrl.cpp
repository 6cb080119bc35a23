#include "shell/LableCtrl.h"

#include "foundation/Scale.h"
#include "platform/gdi/Text.h"
#include "platform/window/Window.h"
#include "shell/WindowMgr.h"
#include "ui/FontMgr.h"
#include "ui/Messages.h"

namespace {

std::unique_ptr<ZQCLableCtrl> g_windowTabBar;

constexpr int kArrowCellUnits = 20;

// Where IsTabVisible supposes the tabs to lie, in units.
constexpr int kProbeLeft = 10;
constexpr int kProbeTextPadX = 5; ///< On either side of a title, and between tabs.
constexpr int kProbeTextPadY = 3;
constexpr int kProbeBottomGap = 4;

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
    const int distance = std::abs(index - m_itCur);
    if (m_nStyle == TabStyle::Window) {
        m_itCur = index;
    } else if (m_fReCalc) {
        for (int step = 0; step < distance; ++step)
            index < m_itCur ? StepLeft() : StepRightByLastPaint();
    } else if (IsTabVisible(index)) {
        for (int step = 0; step < distance; ++step)
            index < m_itCur ? SelectPrev(TabChange::Silent) : SelectNext(TabChange::Silent);
    } else {
        m_itCur = index;
    }
    if (change == TabChange::Silent) return;

    // The new tab shows before its page is built, which may take a while.
    ZQCWindowMgr::RedrawNow();
    NotifySelChange();
    ZQCWindowMgr::RedrawNow();
}

/// Scrolls with the current tab when it is the first one in sight.
void ZQCLableCtrl::StepLeft()
{
    if (m_itCur == 0) return;
    if (m_itCur == m_itFirstVisible) --m_itFirstVisible;
    --m_itCur;
}

/// Scrolls with the current tab when it was the last one painted. The last paint's range stays as it
/// is, so several steps scroll by one tab at most.
void ZQCLableCtrl::StepRightByLastPaint()
{
    if (m_itCur == GetTabCount() - 1) return;
    if (m_itCur == m_itLastVisible) ScrollRight();
    ++m_itCur;
}

void ZQCLableCtrl::ScrollRight()
{
    m_itFirstVisible = std::min(m_itFirstVisible + 1, GetTabCount() - 1);
}

bool ZQCLableCtrl::SelectPrev(TabChange change)
{
    if (!Has(m_itCur)) return false;
    if (m_nStyle != TabStyle::Window) StepLeft();
    Announce(change);
    return true;
}

bool ZQCLableCtrl::SelectNext(TabChange change)
{
    if (!Has(m_itCur)) return false;
    if (m_nStyle != TabStyle::Window) StepRight();
    Announce(change);
    return true;
}

/// Judged by the tabs' places at the last paint, against the end of the row that it drew: a tab that
/// reaches under an arrow was not drawn. A current tab that was not drawn stays current while the strip
/// scrolls towards it, unless it is the first tab in sight already.
void ZQCLableCtrl::StepRight()
{
    if (m_itCur == GetTabCount() - 1) return;
    const RECT strip = GetAbsRect();
    const int limit = m_bArrowsShown ? LeftArrowCell(strip).left : strip.right;
    if (m_vecTabs[m_itCur].rcTab.right > limit && m_itFirstVisible < m_itCur) {
        ScrollRight();
        return;
    }
    ++m_itCur;
    // Scrolling on past the current tab would hide it.
    if (m_vecTabs[m_itCur].rcTab.right > limit && m_itFirstVisible < m_itCur) ScrollRight();
}

void ZQCLableCtrl::Announce(TabChange change)
{
    if (change == TabChange::Silent) return;
    NotifySelChange();
    ZQCWindowMgr::Redraw();
}

bool ZQCLableCtrl::IsTabVisible(int index)
{
    if (m_vecTabs.empty() || m_itFirstVisible == kNone || m_nStyle == TabStyle::Window) return false;

    // Measured in the system font, the font of a context that nothing was chosen into.
    DeviceContext measure;
    const RECT strip = GetAbsRect();
    const int bottom = strip.bottom - Scale(kProbeBottomGap);
    const int height = ZQCWindowMgr::GetInstance().GetLineHeight() + 2 * Scale(kProbeTextPadY);
    const int padding = Scale(kProbeTextPadX);
    const int limit = LeftArrowCell(strip).left;
    int x = Scale(kProbeLeft);
    for (int tab = m_itFirstVisible; tab < GetTabCount(); ++tab) {
        const int width = GetTextExtentPoint(&measure, m_vecTabs[tab].strTitle).cx;
        RECT& rect = m_vecTabs[tab].rcTab;
        rect = {x, bottom - height, x + width + 2 * padding, bottom};
        if (rect.right > limit) return index >= 0 && index < tab;
        x = rect.right + padding;
    }
    return false;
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
    NotifySelChange();
    ZQCWindowMgr::Redraw();
}

/// Several taps may come before the next paint, which alone tells whether there is more to the right.
bool ZQCLableCtrl::PressArrow(const RECT& strip, POINT point)
{
    if (!HasArrows()) return false;
    if (CanScrollLeft() && LeftArrowCell(strip).Contains(point.x, point.y))
        --m_itFirstVisible;
    else if (CanScrollRight() && RightArrowCell(strip).Contains(point.x, point.y))
        m_itFirstVisible = std::min(m_itFirstVisible + 1, GetTabCount() - 1);
    else
        return false;
    return true;
}

int ZQCLableCtrl::TabAt(POINT point) const
{
    for (int index = m_itFirstVisible; index < GetTabCount(); ++index) {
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
    case VK_LEFT:
        if (m_itCur == m_itFirstVisible && CanScrollLeft()) --m_itFirstVisible;
        return SelectPrev(TabChange::Notify);
    case VK_RIGHT:
        if (m_itCur == m_itLastVisible && CanScrollRight()) ScrollRight();
        return SelectNext(TabChange::Notify);
    default: return false;
    }
}
