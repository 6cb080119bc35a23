// The pen and the keys inside a block.

#include "layout/Block.h"
#include "layout/Container.h"
#include "platform/window/Keys.h"
#include "platform/window/Message.h"
#include "shell/WindowMgr.h"
#include "ui/Messages.h"
#include "ui/Page.h"

#include <cstdlib>
#include <utility>

namespace {

/// Whether all of `rect` is in view, or all of the view is in `rect`.
bool FillsOrFits(const RECT& rect, const RECT& view)
{
    if (view.Height() == 0) return false;
    return (rect.top >= view.top && rect.bottom <= view.bottom) ||
           (rect.top <= view.top && rect.bottom >= view.bottom);
}

void PostScrollPage(bool toHeader, int headerTop)
{
    if (ZQCPage* view = ZQCWindowMgr::GetInstance().GetCurrentView())
        ZQCWindowMgr::PostCall(view, WM_SCROLL_PAGE, toHeader, headerTop);
}

} // namespace

// Arrow keys

bool ZQCBlock::IsArrowHeld()
{
    return ZQCWindowMgr::GetInstance().IsArrowKeyRepeating();
}

bool ZQCBlock::OnKeyDown(int key)
{
    if (!IsEnabled()) return true;
    if (m_vecChildren.empty()) return false;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT: return FocusedChild() && FocusedChild()->OnKeyDown(key);
    case VK_UP: return OnArrowKey(key, Direction::Up);
    case VK_DOWN: return OnArrowKey(key, Direction::Down);
    default: return true;
    }
}

bool ZQCBlock::OnArrowKey(int key, Direction direction)
{
    const RECT view = GetViewRect().value_or(RECT{});
    ZQCObject* focused = FocusedChild();
    if (focused && focused->IsEnterBlock(false)) {
        if (focused->OnKeyDown(key)) return true;
    } else if (focused) {
        const RECT rect = focused->GetAbsRect();
        if (direction == Direction::Down ? rect.bottom > view.bottom : rect.top < view.top) {
            ScrollTowards(rect, view, direction);
            return true;
        }
    }

    const int next = FocusedChild() ? FindFocusable(m_itFocus, direction, IsArrowHeld())
                                    : FindFirstInReach(view, direction);
    if (next == kNoChild) return false;
    MoveFocusTo(next, view, direction);
    return true;
}

/// Where the focus goes in a link or a header that has no focused child: to the first focusable child that
/// the view has not left behind.
int ZQCBlock::FindFirstInReach(const RECT& view, Direction direction) const
{
    if (m_nBlockType == BlockType::Plain || m_nBlockType == BlockType::Group || view.Height() == 0)
        return kNoChild;
    const auto isInReach = [&](int index) {
        const RECT rect = m_vecChildren[index]->GetAbsRect();
        return direction == Direction::Down ? rect.bottom > view.top : rect.top < view.bottom;
    };

    int index = FirstIndex(direction);
    if (m_vecChildren[index]->CanFocus()) return isInReach(index) ? index : kNoChild;
    do {
        index = FindFocusable(index, direction, IsArrowHeld());
    } while (index != kNoChild && !isInReach(index));
    return index;
}

/// Focuses a child if one scroll brings it into view. Otherwise the view moves and the focus stays.
void ZQCBlock::MoveFocusTo(int index, const RECT& view, Direction direction)
{
    const RECT target = m_vecChildren[index]->GetAbsRect();
    const int scrolled = FillsOrFits(target, view) ? 0 : ScrollTowards(target, view, direction);
    ZQCObject* previous = FocusedChild();
    if (!FillsOrFits(target.Offset(0, scrolled), view)) {
        if (previous && scrolled != 0) previous->Deactivate();
        return;
    }

    if (previous) {
        previous->Deactivate();
        previous->KillFocus();
    }
    FocusChildFrom(index, direction, scrolled == 0 ? 0 : GetContainer()->GetPendingScroll());
    m_vecChildren[index]->Activate(false);
}

/// Scrolls the near edge of `target` across the view, or else its far edge into it, but never by more than a
/// view less two lines. Returns how far the content goes.
int ZQCBlock::ScrollTowards(const RECT& target, const RECT& view, Direction direction)
{
    ZQCContainer* container = GetContainer();
    if (!container) return 0;

    const bool down = direction == Direction::Down;
    const bool alignTops = down ? target.top > view.top : target.bottom >= view.bottom;
    const int wanted = std::abs(alignTops ? target.top - view.top : target.bottom - view.bottom);
    const int step = std::min(wanted, std::abs(view.Height() - 2 * (m_nLineHeight + GetSpacing())));
    return static_cast<int>(container->WndProc(WM_VSCROLL, down ? -step : step, ZQCContainer::kScrollAsked));
}

// Enter

bool ZQCBlock::OnKeyUp(int key)
{
    if (key != VK_RETURN || !IsEnabled() || m_vecChildren.empty()) return false;
    if (m_nBlockType == BlockType::Link)
        ReportActivation();
    else if (m_fEnterBlock)
        OnEnterInside();
    else
        OnEnter();
    return true;
}

void ZQCBlock::OnEnter()
{
    if (IsCollapsed()) {
        if (OpenIfArmed()) FocusAndActivate(false);
        return;
    }
    EnterBlock();
    if (const int index = FindFocusInView(false); index != kNoChild) SetFocusIndex(index);
}

void ZQCBlock::OnEnterInside()
{
    if (ZQCObject* focused = FocusedChild(); focused && !IsCollapsed()) focused->OnKeyUp(VK_RETURN);
    if (m_nBlockType == BlockType::Header)
        ToggleSection();
    else if (IsCollapsed())
        OpenIfArmed();
    else if (m_fCollapsible)
        m_nExpand = Expansion::ByKey;
}

/// For a block that the focus alone does not expand: opens it if it is armed, and arms it otherwise.
bool ZQCBlock::OpenIfArmed()
{
    if (m_fExpandOnFocus || !std::exchange(m_fExpandArmed, true)) return false;
    Toggle();
    return true;
}

/// An opened section that reaches below the view brings its header to the top of the view; closing it
/// again puts the header back where it stood before. Any other toggle leaves the header where it was, even
/// when the view followed the end of the page as it grew or shrank.
void ZQCBlock::ToggleSection()
{
    ZQCBlock* section = m_pSection.Get();
    if (!section) return;
    const int before = GetAbsRect().top;
    SetCheckState(!IsChecked());
    section->SetShown(IsChecked());
    const ZQCContainer* container = GetContainer();
    if (!container) return;
    // What the view has scrolled by while the section changed the page.
    const int moved = GetAbsRect().top - before;

    int target = before;
    if (!IsChecked()) {
        if (std::exchange(m_fScrolledToSection, false)) target = m_nHeaderTop;
    } else if (section->GetAbsRect().bottom - moved > section->GetViewRect().value_or(RECT{}).bottom) {
        m_nHeaderTop = before;
        m_fScrolledToSection = true;
        target = container->GetAbsRect().top;
    }
    ScrollHeaderTo(target, *container);
}

/// The view scrolls its page by the distance from the top of its container to the y that it is given:
/// up to bring that y to the top, or down to bring the top to that y.
void ZQCBlock::ScrollHeaderTo(int target, const ZQCContainer& container) const
{
    const int top = container.GetAbsRect().top;
    const int distance = target - GetAbsRect().top;
    if (distance < 0)
        PostScrollPage(true, top - distance);
    else if (distance > 0)
        PostScrollPage(false, top + distance);
}

// Pen

bool ZQCBlock::HitTest(int x, int y) const
{
    if (!ZQCObject::HitTest(x, y)) return false;
    return !PassesFocus() || FindChildAt({x - m_rcItem.left, y - m_rcItem.top}) != kNoChild;
}

ZQCObject* ZQCBlock::GetCurObj()
{
    ZQCObject* pressed = PressedChild();
    ZQCObject* deepest = pressed ? pressed->GetCurObj() : nullptr;
    return deepest ? deepest : pressed;
}

void ZQCBlock::OnLButtonDown(int x, int y)
{
    m_nPenDownHeight = m_rcItem.Height();
    m_fPenOnCollapsed = IsCollapsed();
    m_itPen = kNoChild;
    if (!IsCollapsed() && m_nBlockType != BlockType::Link) PressChild({x - m_rcItem.left, y - m_rcItem.top});
    m_fPenDown = true;
}

void ZQCBlock::PressChild(POINT point)
{
    m_itPen = FindChildAt(point);
    ZQCObject* pressed = PressedChild();
    ZQCObject* previous = FocusedChild();
    if (!pressed) {
        if (previous) previous->Deactivate();
        return;
    }

    pressed->OnLButtonDown(point.x, point.y);
    if (pressed != previous || !pressed->HasFocus()) {
        // Taking the focus from the pressed block itself would make it forget the child that it has just
        // focused.
        if (previous && previous != pressed) previous->KillFocus();
        m_itFocus = m_itPen;
        pressed->SetFocus();
    }
    pressed->Activate(false);
    EnterBlock();
}

void ZQCBlock::OnLButtonUp(int x, int y)
{
    m_itPen = kNoChild;
    if (IsEnabled()) Release(x, y);
    m_fPenDown = false;
}

void ZQCBlock::Release(int x, int y)
{
    ZQCObject* focused = FocusedChild();
    const bool collapsed = IsCollapsed() && m_nBlockType != BlockType::Header;
    // What is under the pen now was not there when it went down.
    const bool openedUnderPen =
        m_nExpand == Expansion::ByPen && m_fExpandOnFocus && m_rcItem.Height() != m_nPenDownHeight;
    if (m_nExpand == Expansion::ByPen) m_nExpand = Expansion::ByKey;

    if (collapsed || openedUnderPen) {
        if (focused) focused->CancelPen();
        if (openedUnderPen) return;
        if (IsPenDown()) m_fExpandArmed = true;
        if (OpenIfArmed()) FocusAndActivate(false);
        return;
    }

    if (focused) focused->OnLButtonUp(x - m_rcItem.left, y - m_rcItem.top);
    if (!ZQCObject::HitTest(x, y)) return;
    if (m_nBlockType == BlockType::Header) ToggleSection();
    if (m_nBlockType == BlockType::Link) ZQCWindowMgr::PostTask(this, [this] { ReportActivation(); });
}

void ZQCBlock::CancelPen()
{
    if (ZQCObject* pressed = PressedChild()) pressed->CancelPen();
    if (m_nExpand == Expansion::ByPen) m_nExpand = Expansion::ByKey;
    if (IsCollapsed() && !m_fExpandOnFocus) m_fExpandArmed = true;
    m_fPenDown = false;
}
