// A container's focus, and its walk under Up and Down.

#include "layout/Container.h"
#include "platform/window/Keys.h"
#include "ui/LayoutLock.h"

#include <cstdlib>
#include <utility>

namespace {

/// How far FocusMode::Stepwise scrolls, in units.
constexpr int kSmallStep = 20;

bool Overlaps(const RECT& rect, const RECT& view)
{
    return !rect.IsEmpty() && rect.top < view.bottom && rect.bottom > view.top;
}

} // namespace

bool ZQCContainer::CanFocus() const
{
    return ZQCBlock::CanFocus() || (m_fInteractive && IsEnabled() && !IsHidden() && GetMaxScroll() != 0);
}

void ZQCContainer::SetFocusIndex(int childIndex)
{
    const LayoutLock lock;
    if (!GetChild(childIndex)) return;
    LoseFocus();
    m_itFocus = childIndex;
    FocusedChild()->SetFocus();
}

void ZQCContainer::FocusAndActivate(bool backward)
{
    const LayoutLock lock;
    const Direction direction = backward ? Direction::Up : Direction::Down;
    int index = FirstIndex(direction);
    const ZQCObject* first = GetChild(index);
    if (!first) return;
    if (!first->IsEnabled() || first->IsHidden())
        index = FindFocusable(index, direction, backward || IsArrowHeld());
    if (index != m_itFocus) LoseFocus();
    m_itFocus = index;
    ZQCObject* focused = FocusedChild();
    if (!focused) return;

    focused->FocusAndActivate(false);
    focused->SetFocus();
    const RECT& rect = focused->GetItemRect();
    if (m_nFocusMode == FocusMode::AtPenUp && (rect.top <= 0 || rect.bottom >= m_rcItem.Height()))
        Scroll(backward ? m_rcItem.Height() - rect.bottom : -rect.top);
}

void ZQCContainer::LoseFocus()
{
    const LayoutLock lock;
    if (ZQCObject* focused = FocusedChild()) focused->KillFocus();
    m_itFocus = kNoChild;
}

void ZQCContainer::Activate(bool byPen)
{
    const LayoutLock lock;
    if (ZQCObject* focused = FocusedChild()) focused->Activate(byPen);
}

void ZQCContainer::Deactivate()
{
    const LayoutLock lock;
    if (ZQCObject* focused = FocusedChild()) focused->Deactivate();
}

/// A page's own container is never entered or left; it stands for its focused child.
void ZQCContainer::LeaveBlock()
{
    if (ZQCObject* focused = FocusedChild()) focused->LeaveBlock();
    if (!GetParentPage()) ZQCBlock::LeaveBlock();
}

bool ZQCContainer::IsEnterBlock(bool real) const
{
    if (!GetParentPage()) return m_fEnterBlock;
    return FocusedChild() && FocusedChild()->IsEnterBlock(real);
}

void ZQCContainer::CheckFocusInView()
{
    if (!FocusedChild()) return;
    const ZQCObject* deepest = FocusedChild()->GetFocusObj();
    const RECT view = GetAbsRect();
    if (!deepest || deepest->GetAbsRect().bottom < view.top || deepest->GetAbsRect().top > view.bottom)
        LoseFocus();
}

// The walk

int ZQCContainer::GetPageDistance() const
{
    return std::abs(m_rcItem.Height() - 2 * GetSpacing());
}

/// Moves the view in `direction`, whatever the sign of `distance`.
int ZQCContainer::ScrollWalk(Direction direction, int distance)
{
    return ScrollAnimated(direction == Direction::Up ? std::abs(distance) : -std::abs(distance));
}

void ZQCContainer::ScrollWithinPage(Direction direction, int distance)
{
    ScrollWalk(direction, std::min(std::abs(distance), GetPageDistance()));
}

/// The walk where there is nothing to focus. False when the key is left to the parent. A container that
/// releases its keys at its edges leaves Up at its top to its parent also when nothing in it has the focus: a
/// tab with nothing to focus at its top would otherwise keep the focus from the strip above it for good.
bool ZQCContainer::WalkPage(Direction direction)
{
    const bool moves = ScrollWalk(direction, GetPageDistance()) != 0;
    return moves || direction == Direction::Down || !m_fReleaseKeysAtEdge;
}

/// False when the key is left to the parent.
bool ZQCContainer::MoveFocusInView(Direction direction)
{
    if (m_vecChildren.empty()) return false;
    ZQCObject* focused = FocusedChild();
    if (!focused) return FocusInView(direction) || WalkPage(direction);
    if (focused->IsEnterBlock(false)) {
        if (focused->OnKeyDown(direction == Direction::Up ? VK_UP : VK_DOWN)) return true;
        if (ApproachFocusedBlock(direction)) return true;
    }
    return direction == Direction::Up ? MoveFocusUp(*focused) : MoveFocusDown(*focused);
}

/// A block that got the focus from more than a page away had no child in view to pass it to. The walk goes on
/// towards it and offers the focus again, or it would skip all that is in there.
bool ZQCContainer::ApproachFocusedBlock(Direction direction)
{
    ZQCBlock* block = AsPlainBlock(FocusedChild());
    if (!block || !block->PassesFocus() || block->GetFocusObj() != block) return false;
    const RECT rect = block->GetAbsRect();
    const RECT view = GetAbsRect();
    if (direction == Direction::Up ? rect.top >= view.top : rect.bottom <= view.bottom) return false;

    ScrollToCandidate(rect, direction);
    FocusChildFrom(m_itFocus, direction, m_nPendingScroll);
    return true;
}

bool ZQCContainer::MoveFocusUp(ZQCObject& focused)
{
    const RECT rect = focused.GetAbsRect();
    const RECT view = GetAbsRect();
    const bool isFirst = m_itFocus == 0;
    if (focused.IsEnterBlock(false)) {
        if (!isFirst) return StepFocus(Direction::Up);
        if (rect.top >= view.top) return !m_fReleaseKeysAtEdge;
        if (rect.bottom >= view.bottom)
            ScrollWithinPage(Direction::Up, view.top - rect.top);
        else
            ScrollToCandidate(rect, Direction::Up);
    } else if (isFirst && rect.top - m_nMarginTop < view.top) {
        ScrollToFirstTop(rect);
    } else if (rect.top < view.top) {
        ScrollWithinPage(Direction::Up,
                         rect.bottom < view.bottom ? view.bottom - rect.bottom : view.top - rect.top);
    } else {
        return focused.OnKeyDown(VK_UP) || StepFocus(Direction::Up);
    }
    return true;
}

bool ZQCContainer::MoveFocusDown(ZQCObject& focused)
{
    const RECT rect = focused.GetAbsRect();
    const RECT view = GetAbsRect();
    const bool isLast = m_itFocus == GetChildCount() - 1;
    if (focused.IsEnterBlock(false)) {
        if (!isLast) return StepFocus(Direction::Down);
        if (rect.bottom <= view.bottom) return !m_fReleaseKeysAtEdge;
        ScrollToCandidate(rect, Direction::Down);
    } else if (isLast) {
        return ScrollToLastBottom(rect);
    } else if (rect.bottom > view.bottom) {
        const bool startsBelowTop = rect.top > view.top + (m_itFocus == 0 ? m_nMarginTop : 0);
        ScrollWithinPage(Direction::Down, startsBelowTop ? rect.top - view.top : rect.bottom - view.bottom);
    } else {
        return focused.OnKeyDown(VK_DOWN) || StepFocus(Direction::Down);
    }
    return true;
}

void ZQCContainer::ScrollToFirstTop(const RECT& first)
{
    const RECT view = GetAbsRect();
    if (m_nFocusMode == FocusMode::Stepwise) {
        Scroll(Scale(kSmallStep));
    } else if (m_nFocusMode == FocusMode::AtPenUp && first.bottom < view.bottom) {
        ScrollAnimated(std::min(view.bottom - first.bottom, view.Height()));
    } else {
        const int toTop = view.top + m_nMarginTop - first.top;
        ScrollAnimated(toTop > view.Height() ? GetPageDistance() : toTop);
    }
}

bool ZQCContainer::ScrollToLastBottom(const RECT& last)
{
    const RECT view = GetAbsRect();
    const int toEnd = last.bottom + m_nMarginBottom - view.bottom;
    if (toEnd <= 0) {
        if (m_nScrollPos == -m_nMaxScroll) return false;
        ScrollWalk(Direction::Down, GetPageDistance());
    } else if (m_nFocusMode == FocusMode::Stepwise) {
        Scroll(-Scale(kSmallStep));
    } else if (m_nFocusMode == FocusMode::AtPenUp) {
        const int toBottom = last.bottom - view.bottom;
        ScrollAnimated(toBottom > view.Height() ? -GetPageDistance() : -toBottom);
    } else {
        ScrollAnimated(toEnd > view.Height() ? -GetPageDistance() : -toEnd - 2 * GetSpacing());
    }
    return true;
}

/// Hands the focus to the next child that can take it, or scrolls by a page when there is none.
bool ZQCContainer::StepFocus(Direction direction)
{
    const int next = FindFocusable(m_itFocus, direction, IsArrowHeld());
    if (next == kNoChild) return WalkPage(direction);
    if (!m_vecChildren[next]->NeedReCalc()) return true;

    LoseFocus();
    ScrollToCandidate(m_vecChildren[next]->GetAbsRect(), direction);
    FocusChildFrom(next, direction, m_nPendingScroll);
    return true;
}

/// A child that the walk comes to and that is not all in view goes to the view's far edge. It gets there
/// at once if some of it shows already, and otherwise a page at a time.
void ZQCContainer::ScrollToCandidate(const RECT& candidate, Direction direction)
{
    const RECT view = GetAbsRect();
    const int betweenTops = candidate.top - view.top;
    const int betweenBottoms = candidate.bottom - view.bottom;
    if (direction == Direction::Down) {
        if (betweenBottoms <= 0) return;
        if (betweenTops > 0 && candidate.top <= view.bottom)
            ScrollWalk(direction, betweenTops);
        else
            ScrollWithinPage(direction, betweenTops > 0 ? betweenTops : betweenBottoms);
    } else {
        if (betweenTops >= 0 && betweenBottoms <= 0) return;
        if (betweenBottoms < 0 && candidate.bottom >= view.top)
            ScrollWalk(direction, betweenBottoms);
        else
            ScrollWithinPage(direction, betweenBottoms != 0 ? betweenBottoms : betweenTops);
    }
}

/// Without a focused child: focuses the first one in view, as seen going in `direction`, and shows the rest
/// of it. False when there is none.
bool ZQCContainer::FocusInView(Direction direction)
{
    const RECT view = GetAbsRect();
    const int index = FindVisibleFocusable(view, direction);
    if (index == kNoChild) return false;
    FocusChildFrom(index, direction, 0);
    ZQCObject& child = *m_vecChildren[index];
    child.Activate(false);

    const ZQCObject* deepest = child.GetFocusObj();
    const RECT rect = (deepest ? *deepest : child).GetAbsRect();
    if (!Overlaps(rect, view) || (rect.top >= view.top && rect.bottom <= view.bottom)) {
        ScrollAnimated(0);
        return true;
    }
    int ahead = rect.bottom - view.bottom;
    int behind = rect.top - view.top;
    if (direction == Direction::Up) std::swap(ahead, behind);
    ScrollWithinPage(direction, std::abs(ahead) <= view.Height() ? ahead : behind);
    return true;
}
