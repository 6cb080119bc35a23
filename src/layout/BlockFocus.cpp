// How a block takes, keeps and gives up the focus.

#include "foundation/Options.h"
#include "foundation/TraceScope.h"
#include "layout/Block.h"
#include "ui/LayoutLock.h"

#include <cstdlib>

namespace {

int Step(Direction direction)
{
    return direction == Direction::Down ? 1 : -1;
}

bool IsPlacedAndFocusable(const ZQCObject& object)
{
    return !object.GetItemRect().IsEmpty() && object.CanFocus();
}

/// Whether `rect` lies in a later row than `other`, going in `direction`.
bool IsBeyond(const RECT& rect, const RECT& other, Direction direction)
{
    // Touching rows count as separate: going down, with `other` ending at 20, a rect whose top is
    // 20 is beyond it and one whose top is 19 is not.
    return direction == Direction::Down ? rect.top >= other.bottom : rect.bottom <= other.top;
}

bool Crosses(const RECT& rect, int y)
{
    return rect.top < y && y < rect.bottom;
}

} // namespace

// A block that passes the focus on is no stop of its own, so CanFocus() asks for a child that can
// take it. For a group the answer also hangs on a global option and can change while the block
// stays the same.
bool ZQCBlock::PassesFocus() const
{
    if (m_nBlockType == BlockType::Plain) return true;
    return m_nBlockType == BlockType::Group && !m_fCollapsible && !ZQCOptions::GetInstance().m_bBlockMode;
}

bool ZQCBlock::CanFocus() const
{
    if (!ZQCObject::CanFocus()) return false;
    return !PassesFocus() || std::ranges::any_of(m_vecChildren, &ZQCObject::CanFocus);
}

bool ZQCBlock::CanEnter() const
{
    return m_nBlockType != BlockType::Header || (m_fHideable && IsChecked());
}

void ZQCBlock::EnterBlock()
{
    if (m_nBlockType != BlockType::Link) m_fEnterBlock = true;
}

void ZQCBlock::LeaveBlock()
{
    m_fEnterBlock = false;
    // The child goes first: once m_itFocus is dropped, the block no longer knows which one to
    // tell.
    if (ZQCObject* focused = FocusedChild()) focused->LoseFocus();
    m_itFocus = kNoChild;
}

// With `real` set, a block that merely passes the focus on does not count as entered, although
// SetFocusFrom() sets the flag in it too.
bool ZQCBlock::IsEnterBlock(bool real) const
{
    return m_fEnterBlock && !(real && PassesFocus());
}

// Taking and losing it

void ZQCBlock::SetFocus()
{
    OfferExpansion();
    ZQCObject::SetFocus();
}

void ZQCBlock::SetFocusFrom(Direction direction)
{
    const LayoutLock lock;
    ZQCObject::SetFocus();
    OfferExpansion();
    if (!PassesFocus()) {
        // A group that keeps the focus is a stop in itself and is not entered here. Enter or a
        // pressed child does that later.
        if (m_nBlockType != BlockType::Group) EnterBlock();
        return;
    }

    EnterBlock();
    if (FocusedChild()) return;
    // The scroll under way has not moved the rects yet, so the view is moved the opposite way
    // instead. With an offset of -50, a view from 0 to 400 is searched as 50 to 450.
    const RECT comingView = GetViewRect().value_or(RECT{}).Offset(0, -m_nFocusOffset);
    const int index = FindVisibleFocusable(comingView, direction);
    if (index != kNoChild) FocusChildFrom(index, direction, m_nFocusOffset);
}

void ZQCBlock::FocusChildFrom(int index, Direction direction, int scrollAhead)
{
    m_itFocus = index;
    ZQCObject& child = *m_vecChildren[index];
    // The offset holds for this one call, in which a nested block hands it on to its own child.
    // Left in place, it would shift the view for a later focus change that comes without a scroll.
    child.m_nFocusOffset = scrollAhead;
    child.SetFocusFrom(direction);
    child.m_nFocusOffset = 0;
}

void ZQCBlock::SetSelfFocus(ZQCObject* child)
{
    const ZQCTraceScope trace("ZQCBlock::SetSelfFocus");
    const LayoutLock lock;
    // The ancestors go first, from the outermost inwards. SetFocusIndex() in a parent kills the
    // old focus below it, which could undo a focus already set here.
    if (m_pParent) m_pParent->SetSelfFocus(this);
    if (const int index = IndexOf(child); index != kNoChild) SetFocusIndex(index);
    SetFocus();
    Activate(false);
    // Without a child the focus belongs to the block itself, but the parent's SetFocusIndex() may
    // just have entered it and focused a child.
    if (!child && m_fEnterBlock) LeaveBlock();
    DebugPrint("m_fEnterBlock %d\n", IsEnterBlock(false));
}

void ZQCBlock::SetFocusIndex(int childIndex)
{
    if (m_vecChildren.empty()) return;
    const LayoutLock lock;
    // This comes before the index is checked, so an index that has no child leaves the block
    // without the focus.
    KillFocus();
    if (!GetChild(childIndex)) return;
    SetFocus();
    ActivateChildFrom(childIndex, Direction::Down);
}

void ZQCBlock::FocusAndActivate(bool backward)
{
    const LayoutLock lock;
    const Direction direction = backward ? Direction::Up : Direction::Down;
    SetFocusFrom(direction);
    // SetFocusFrom() may have picked a child by what is in view. The search here starts over at
    // the first or last child, in view or not, and its result replaces that pick.
    if (!IsCollapsed() && !m_vecChildren.empty()) ActivateChildFrom(FirstIndex(direction), direction);
}

/// Focuses the child at `index` or, when it cannot take the focus, the next one that can.
void ZQCBlock::ActivateChildFrom(int index, Direction direction)
{
    if (!m_vecChildren[index]->CanFocus()) index = FindFocusable(index, direction);
    // The same child is not killed and focused again, because KillFocus() would close it if it is
    // an open collapsible block.
    if (ZQCObject* previous = FocusedChild(); previous && m_itFocus != index) previous->KillFocus();
    m_itFocus = index;
    if (index == kNoChild) return;
    EnterBlock();
    m_vecChildren[index]->FocusAndActivate(direction == Direction::Up);
}

void ZQCBlock::KillFocus()
{
    if (ZQCObject* focused = FocusedChild()) focused->KillFocus();
    ZQCObject::KillFocus();
    LeaveBlock();
    // A collapsible block stays open only while it has the focus.
    if (m_fCollapsible && !IsCollapsed()) Toggle();
}

void ZQCBlock::Activate(bool byPen)
{
    if (ZQCObject* focused = FocusedChild()) focused->Activate(byPen);
    ZQCObject::Activate(byPen);
}

void ZQCBlock::Deactivate()
{
    if (ZQCObject* focused = FocusedChild()) focused->Deactivate();
    ZQCObject::Deactivate();
}

// Collapsing

void ZQCBlock::Toggle()
{
    const LayoutLock lock;
    if (IsCollapsed()) {
        // ByPen lasts until the pen is lifted or cancelled. Release() needs it to tell whether the
        // content opened under the pen, and then turns it into ByKey.
        m_nExpand = IsPenDown() ? Expansion::ByPen : Expansion::ByKey;
    } else {
        m_nExpand = Expansion::Collapsed;
        m_fExpandArmed = false;
    }
    AdjustPos(this);
}

/// What the arrival of the focus does to a collapsed block.
void ZQCBlock::OfferExpansion()
{
    // While the pen is down, a block that does not expand on focus is not armed here, since
    // Release() arms and opens it in one go.
    if (!IsCollapsed()) return;
    if (m_fExpandOnFocus)
        Toggle();
    else if (!IsPenDown())
        m_fExpandArmed = true;
}

// Searching

ZQCObject* ZQCBlock::GetFocusObj()
{
    const auto focused = std::ranges::find_if(m_vecChildren, &ZQCObject::HasFocus);
    // The search descends through nested blocks and falls back to this block, so the result is
    // never null.
    ZQCObject* deepest = focused == m_vecChildren.end() ? nullptr : (*focused)->GetFocusObj();
    return deepest ? deepest : this;
}

ZQCObject* ZQCBlock::GetNextFocus()
{
    if (FocusedChild()) return GetChild(FindFocusable(m_itFocus, Direction::Down));
    ZQCObject* first = GetChild(0);
    if (first && !first->IsHidden() && first->IsEnabled()) return first;
    // FindFocusable() starts beyond the index it is given, which is why child 0 had to be tried
    // separately.
    return GetChild(FindFocusable(0, Direction::Down));
}

ZQCObject* ZQCBlock::GetPrevFocus()
{
    // Without a focused child the search starts one past the end: with 5 children it begins at 5
    // and tries child 4 first.
    return GetChild(FindFocusable(FocusedChild() ? m_itFocus : GetChildCount(), Direction::Up));
}

int ZQCBlock::FirstIndex(Direction direction) const
{
    return direction == Direction::Down ? 0 : GetChildCount() - 1;
}

/// The pieces of the link at `from`, which show the focus together, are passed over as one stop.
int ZQCBlock::FindFocusable(int from, Direction direction, bool byRow) const
{
    const int step = Step(direction);
    const ZQCObject* origin = GetChild(from);
    const ZQCFocusGroup* group = origin ? origin->m_pFocusGroup.get() : nullptr;
    int best = kNoChild;
    // In a search by row, a child must be less than the block's width away sideways to be taken.
    int bestDistance = m_rcItem.Width();
    for (int index = from + step; const ZQCObject* child = GetChild(index); index += step) {
        if (!IsPlacedAndFocusable(*child) || (group && child->m_pFocusGroup.get() == group)) continue;
        if (!byRow) return index;

        const RECT& rect = child->GetItemRect();
        // Only the nearest row with a candidate is compared. From a left edge of 100, children at
        // 0, 90 and 200 in that row are 100, 10 and 100 away, so the one at 90 wins. On a tie the
        // first one found stays.
        if (best != kNoChild && IsBeyond(rect, m_vecChildren[best]->GetItemRect(), direction)) break;
        const RECT& start = m_vecChildren[from]->GetItemRect();
        const int distance = std::abs(rect.left - start.left);
        if (IsBeyond(rect, start, direction) && distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

int ZQCBlock::FindVisibleFocusable(const RECT& view, Direction direction) const
{
    const ChildRange range = GetChildrenIn(view);
    int found = kNoChild;
    for (int index = direction == Direction::Down ? range.begin : range.end - 1;
         index >= range.begin && index < range.end; index += Step(direction)) {
        const ZQCObject& child = *m_vecChildren[index];
        const RECT rect = child.GetAbsRect();
        if (rect.bottom <= view.top || rect.top >= view.bottom || !IsPlacedAndFocusable(child)) continue;
        // A child partly in view is only a fallback, replaced by later ones until one that is
        // wholly in view ends the search.
        found = index;
        if (rect.top >= view.top && rect.bottom <= view.bottom) break;
    }
    return found;
}

int ZQCBlock::FindFocusInView(bool fromEnd)
{
    const LayoutLock lock;
    const RECT view = GetViewRect().value_or(RECT{});
    const ChildRange range = GetChildrenIn(view);
    for (int offset = 0; offset < range.end - range.begin; ++offset) {
        const int index = fromEnd ? range.end - 1 - offset : range.begin + offset;
        const RECT rect = m_vecChildren[index]->GetAbsRect();
        // Both comparisons are strict, so a child that touches an edge of the view does not count
        // as inside.
        if (view.top < rect.top && rect.bottom < view.bottom && m_vecChildren[index]->CanFocus())
            return index;
    }

    // With no child inside the view, the one at the far end of the search is still accepted if an
    // edge of the view cuts through it, as with a child from -50 to 450 in a view from 0 to 400.
    const int last = FirstIndex(fromEnd ? Direction::Down : Direction::Up);
    const ZQCObject* child = GetChild(last);
    if (!child || !child->CanFocus()) return kNoChild;
    const RECT rect = child->GetAbsRect();
    return Crosses(rect, view.top) || Crosses(rect, view.bottom) ? last : kNoChild;
}
