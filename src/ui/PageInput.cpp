// ZQCPage: which object gets the messages, the keys and the pen.

#include "controls/fields/InputEdit.h"
#include "controls/text/FindBar.h"
#include "foundation/Options.h"
#include "platform/kernel/Debug.h"
#include "platform/window/Window.h"
#include "shell/LableCtrl.h"
#include "shell/TitleBar.h"
#include "shell/WindowMgr.h"
#include "ui/Messages.h"
#include "ui/Page.h"
#include "ui/softkeys/ToolsBar.h"

namespace {

constexpr std::string_view kPenDownName = "ZQCPage::OnLButtonDown";

/// A release here lands on nothing, so it activates nothing.
constexpr POINT kNowhere{-1, -1};

bool IsUserInput(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEMOVE ||
           message == WM_KEYDOWN || message == WM_KEYUP;
}

bool IsKey(UINT message)
{
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_KEYUP || message == WM_SYSKEYUP;
}

bool IsFocusStop(const ZQCObject* child)
{
    return child->CanFocus() && !child->GetItemRect().IsEmpty();
}

/// The first stop after the focused child. When none of them has the focus, the first child takes it
/// even if it is no stop.
template <typename Iterator>
ZQCObject* FindFocusAfter(Iterator first, Iterator last, const ZQCObject* focused)
{
    Iterator from = std::find(first, last, focused);
    if (from != last)
        ++from;
    else if ((*first)->IsEnabled() && !(*first)->IsHidden())
        return *first;
    else
        from = first;

    const Iterator found = std::find_if(from, last, IsFocusStop);
    return found != last ? *found : nullptr;
}

ZQCObject* FindNextFocus(const std::vector<ZQCObject*>& children, const ZQCObject* focused)
{
    return FindFocusAfter(children.begin(), children.end(), focused);
}

ZQCObject* FindPrevFocus(const std::vector<ZQCObject*>& children, const ZQCObject* focused)
{
    return FindFocusAfter(children.rbegin(), children.rend(), focused);
}

bool Press(ZQCObject& object, int x, int y)
{
    if (!object.HitTest(x, y)) return false;
    object.OnLButtonDown(x, y);
    return true;
}

} // namespace

LRESULT ZQCPage::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsEnabled() && IsUserInput(message)) return 1;
    if (Dispatch(message, wParam, lParam)) return 1;
    // OnKeyDown and OnKeyUp have offered the key to the focus already. Offered again, a key that the focus
    // acts on and leaves to the page, as a paging key does, would act twice.
    if (IsKey(message)) return 0;
    if (ZQCObject* focused = EnabledFocus()) {
        if (const LRESULT result = focused->WndProc(message, wParam, lParam)) return result;
    }
    return ZQCObject::WndProc(message, wParam, lParam);
}

bool ZQCPage::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT pen = PenPoint(lParam);
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_ACTIVE) SetWindowText(ZQCWindowMgr::GetMainWindow(), m_strTitle);
        return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return OnKeyDown(static_cast<int>(wParam));
    case WM_KEYUP:
    case WM_SYSKEYUP: return OnKeyUp(static_cast<int>(wParam));
    case WM_MOUSEMOVE: OnMouseMove(pen.x, pen.y); return false;
    case WM_LBUTTONDOWN:
        m_fItemActivated = false;
        SetCapture(ZQCWindowMgr::GetMainWindow());
        OnLButtonDown(pen.x, pen.y);
        ZQCWindowMgr::Redraw();
        return true;
    case WM_LBUTTONUP:
        ReleaseCapture();
        OnLButtonUp(pen.x, pen.y);
        ZQCWindowMgr::Redraw();
        return true;
    case WM_TABBAR_CHANGED: ReLayout(); return true;
    case WM_CTRL_ACTIVATE:
        m_fItemActivated = true;
        OnItemActivate(FromParam<ZQCObject>(wParam), FromParam<ZQCItemData>(lParam));
        return true;
    default: return false;
    }
}

ZQCObject* ZQCPage::EnabledFocus() const
{
    return !m_vecChildren.empty() && m_pFocusObj && m_pFocusObj->IsEnabled() ? m_pFocusObj : nullptr;
}

// Keys

bool ZQCPage::OnKeyDown(int key)
{
    ZQCObject* focused = EnabledFocus();
    const bool handled = (focused && focused->OnKeyDown(key)) || (key == VK_UP && MoveFocus(Direction::Up)) ||
                         (key == VK_DOWN && MoveFocus(Direction::Down));
    if (handled) ZQCWindowMgr::Redraw();
    return handled;
}

bool ZQCPage::OnKeyUp(int key)
{
    ZQCObject* focused = EnabledFocus();
    const bool handled = focused && focused->OnKeyUp(key);
    if (handled) ZQCWindowMgr::Redraw();
    return handled;
}

bool ZQCPage::MoveFocus(Direction direction)
{
    if (m_vecChildren.empty()) return false;
    ZQCObject* next = direction == Direction::Down ? FindNextFocus(m_vecChildren, m_pFocusObj)
                                                   : FindPrevFocus(m_vecChildren, m_pFocusObj);
    if (!next) return false;

    if (ZQCObject* previous = m_pFocusObj) {
        previous->KillFocus();
        previous->Deactivate();
        previous->LoseFocus();
    }
    m_pFocusObj = next;
    next->SetFocusFrom(direction);
    next->Activate(false);
    return true;
}

// Pen

void ZQCPage::OnLButtonDown(int x, int y)
{
    m_ptPenDown = {x, y};
    if (IsEnabled() && HitTest(x, y)) {
        ZQCObject* target = PressTarget(x, y);
        if (!m_vecChildren.empty()) FocusPressed(target);
    }
    m_fPenDown = true;
}

/// Passes the press on, and returns the object that took it unless that is a bottom bar.
ZQCObject* ZQCPage::PressTarget(int x, int y)
{
    if (!m_fSubScreen && Press(ZQCLableCtrl::GetInstance(), x, y)) return &ZQCLableCtrl::GetInstance();
    if (HasFindBar() && Press(GetFindBar(), x, y)) return &GetFindBar();
    if (Press(ZQCTitleBar::GetInstance(), x, y)) return &ZQCTitleBar::GetInstance();

    if (ZQCToolsBar* bar = VisibleBar(); bar && Press(*bar, x, y)) {
        m_fBarCapture = true;
        return nullptr;
    }

    for (int index = 0; index < Count(m_vecChildren); ++index) {
        ZQCObject* child = m_vecChildren[index];
        if (!Press(*child, x - m_rcItem.left, y - m_rcItem.top)) continue;
        DebugPrint("%s itDownItem %d\n", kPenDownName, index);
        // The press may have removed the child, as when it closes a drop-down list.
        return std::ranges::find(m_vecChildren, child) != m_vecChildren.end() ? child : nullptr;
    }
    return nullptr;
}

void ZQCPage::FocusPressed(ZQCObject* target)
{
    if (target == m_pFocusObj) {
        if (target) ActivatePressedAgain(*target);
        return;
    }
    if (target == &ZQCTitleBar::GetInstance()) return;

    if (m_pFocusObj) m_pFocusObj->Deactivate();
    if (!target) return;
    if (m_pFocusObj) m_pFocusObj->KillFocus();
    m_pFocusObj = target;
    target->SetFocus();
    target->Activate(true);
}

void ZQCPage::ActivatePressedAgain(ZQCObject& focused)
{
    const ZQCObject* pressed = focused.GetCurObj();
    if (pressed != focused.GetFocusObj()) {
        DebugPrint("%s SetFocus @1\n", kPenDownName);
        focused.Activate(false);
    } else if (pressed) {
        DebugPrint("%s SetFocus @2\n", kPenDownName);
        focused.Activate(true);
    } else {
        DebugPrint("%s SetFocus @3\n", kPenDownName);
    }
}

void ZQCPage::OnLButtonUp(int x, int y)
{
    m_ptPen = {x, y};
    if (IsPenDown()) {
        if (ZQCToolsBar* bar = VisibleBar(); bar && m_fBarCapture)
            bar->OnLButtonUp(x, y);
        else if (!m_vecChildren.empty() && m_pFocusObj)
            m_pFocusObj->OnLButtonUp(x, y);
    }
    // The status bar may have come or gone while the pen was down on the other bar.
    for (ZQCToolsBar* bar : {m_pToolsBar.get(), m_pStatusBar.get()}) {
        if (bar && bar->IsPenDown()) bar->CancelPen();
    }
    m_fBarCapture = false;
    m_fPenDown = false;
}

void ZQCPage::OnMouseMove(int x, int y)
{
    m_ptPen = {x, y};
    if (ZQCOptions::GetInstance().m_bSelectMode)
        ZQCWindowMgr::Redraw();
    else if (ZQCObject* focused = EnabledFocus(); focused && IsPenDown())
        focused->OnMouseMove(x, y);
}

void ZQCPage::Deactivate()
{
    if (IsPenDown()) CancelPress();
    if (ZQCObject* active = m_pFocusObj) {
        // An open drop-down list is closed through the child that holds its combo box.
        if (active->Is(ObjectType::ListBox)) {
            const auto holder =
                std::ranges::find_if(m_vecChildren, [&](auto* child) { return child != active; });
            active = holder != m_vecChildren.end() ? *holder : nullptr;
        }
        if (active) active->Deactivate();
    }
    DeactivateInputEditOwner();
}

void ZQCPage::CancelPress()
{
    for (ZQCToolsBar* bar : {m_pToolsBar.get(), m_pStatusBar.get()}) {
        if (m_fBarCapture && bar && bar->IsPenDown()) return bar->OnLButtonUp(kNowhere.x, kNowhere.y);
    }
    if (!m_vecChildren.empty() && m_pFocusObj && m_pFocusObj->IsPenDown())
        m_pFocusObj->OnLButtonUp(kNowhere.x, kNowhere.y);
}
