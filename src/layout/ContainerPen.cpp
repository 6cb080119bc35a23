// What a container makes of the pen: taps, long presses, drags, swipes and selections.

#include "controls/ScrollBar.h"
#include "foundation/Options.h"
#include "layout/Container.h"
#include "platform/window/Gesture.h"
#include "platform/window/Message.h"
#include "platform/window/Window.h"
#include "shell/WindowMgr.h"
#include "shell/menu/MenuBar.h"
#include "ui/LayoutLock.h"
#include "ui/Page.h"
#include "ui/ViewCommand.h"

#include <cstdlib>
#include <utility>

namespace {

// Follows the pen from down through moves to up, and decides on the way whether it is a tap, a
// long press, a scroll bar drag, a content drag, a page slide or a selection. Pen down records the
// start point and the pressed child, which the later steps rely on. A move turns into a selection
// or a drag once it qualifies, and pen up finishes whichever is under way. Points arrive in the
// coordinates of m_rcItem and are turned into content coordinates before a child sees them.
constexpr uint32_t kDoubleTapMilliseconds = 500;

// In units.
constexpr int kDoubleTapSlack = 10;
constexpr int kDragThreshold = 10;
constexpr int kSwipeThreshold = 25;
constexpr int kBarPenWidth = 20;
constexpr int kSelectionScroll = 10;

bool IsSelectMode()
{
    return ZQCOptions::GetInstance().m_bSelectMode;
}

bool SendCommand(int command)
{
    return SendMessage(ZQCWindowMgr::GetMainWindow(), WM_COMMAND, command) != 0;
}

// Waiting for the gesture handles other messages, so the caller's layout lock is let go for that
// time.
bool IsPenHeld()
{
    const LayoutUnlock unlock;
    return SHRecognizeGesture();
}

/// Shows what has been pressed before something slow or modal follows.
void PaintNow()
{
    ZQCWindowMgr::RedrawNow();
}

} // namespace

// Takes off the container's origin and undoes the scrolling: with the top at 20 and m_nScrollPos
// at -120, a pen at y 50 is at 150 in the content.
POINT ZQCContainer::ToContent(POINT point) const
{
    return {point.x - m_rcItem.left, point.y - m_rcItem.top - m_nScrollPos};
}

/// The bar is too thin to aim at, so the pen anywhere near counts as being here.
int ZQCContainer::GetBarPenX() const
{
    return m_rcItem.right - GetBarWidth() + GetUnit();
}

ZQCPage* ZQCContainer::GetParentPage() const
{
    return m_pParent && m_pParent->Is(ObjectType::Page) ? static_cast<ZQCPage*>(m_pParent) : nullptr;
}

// Pen down

void ZQCContainer::OnLButtonDown(int x, int y)
{
    const LayoutLock lock;
    const POINT point{x, y};
    // Has to run before m_ptDown is overwritten below, because it compares this tap with the last
    // one.
    NoteDoubleTap(point);
    StopScrollTimer();
    m_penTrack.Clear();
    m_ptDown = m_ptLast = point;
    m_fSelArmed = m_fSelMoved = m_fSlideHandedOff = m_fMenuShown = false;
    if (m_pParent) m_pParent->WndProc(WM_SETFOCUS, ToParam<ZQCObject>(this), 0);

    Press(point);
    // A press on a bar, here or in the child, skips the wait for a long press.
    const bool onBar = m_fBarDrag || (PressedChild() && PressedChild()->GetDragMode());
    const bool held = m_fTapAndHold && !onBar && IsPenHeld();
    // Messages are handled while the pen rests, and one of them may have taken the page away.
    if (!ZQCWindowMgr::IsObjectAlive(this)) return;
    FocusAtPenDown();
    if (held) {
        OnHold(point);
        return;
    }

    m_penTrack.Add(GetMessageTime(), y);
    if (IsSelectMode()) {
        // A nested container runs its own selection, so this one arms only when the pen went down
        // on something else, and otherwise drops the selection it had.
        m_fSelArmed = !AsContainer(PressedChild());
        if (!m_fSelArmed) ClearSelection(false);
    }
    m_fPenDown = true;
}

void ZQCContainer::NoteDoubleTap(POINT point)
{
    const uint32_t now = GetMessageTime();
    // Unsigned subtraction stays right when the tick count wraps: from 4294967200 to 104 it gives
    // 200.
    const uint32_t elapsed = now - std::exchange(m_dwLastTapTick, now);
    const bool near = std::abs(point.x - m_ptDown.x) < Scale(kDoubleTapSlack) &&
                      std::abs(point.y - m_ptDown.y) < Scale(kDoubleTapSlack);
    // The home frame sees the same taps as its tabs, and reports them for all.
    const bool inHomeFrame =
        m_pParent && m_pParent->Is(ObjectType::Frame) && AsContainer(m_pParent)->m_fHomePage;
    m_fDoubleTap = elapsed > 0 && elapsed < kDoubleTapMilliseconds && near && !inHomeFrame;
}

void ZQCContainer::Press(POINT point)
{
    m_itPen = kNoChild;
    m_fBarDrag = false;
    // The whole strip beside the right edge belongs to the bar. A press there never reaches a
    // child, even when the bar itself is not hit.
    if (m_nMaxScroll != 0 && point.x > m_rcItem.right - Scale(kBarPenWidth) && point.x < m_rcItem.right) {
        m_fBarDrag = m_pScrollBar->HitTest(GetBarPenX(), point.y);
        if (m_fBarDrag) m_pScrollBar->OnLButtonDown(GetBarPenX(), point.y);
        return;
    }
    const POINT content = ToContent(point);
    m_itPen = FindChildAt(content);
    if (ZQCObject* pressed = PressedChild()) pressed->OnLButtonDown(content.x, content.y);
}

void ZQCContainer::FocusAtPenDown()
{
    ZQCObject* focused = FocusedChild();
    ZQCObject* pressed = PressedChild();
    const bool atPenUp = m_nFocusMode == FocusMode::AtPenUp;
    // In AtPenUp mode a press on another child leaves the focus where it is. Tap() or
    // ActivateHeld() moves it later, so a drag that starts there does not steal it.
    if (!pressed || (atPenUp && pressed != focused)) {
        Deactivate();
        return;
    }
    if (atPenUp && !IsFocusUnderPen()) return;

    if (focused && focused != pressed) focused->KillFocus();
    m_itFocus = m_itPen;
    const bool hadFocus = pressed->HasFocus();
    if (!hadFocus) pressed->SetFocus();
    if (atPenUp || !hadFocus || !pressed->m_fActive) pressed->Activate(false);
    EnterBlock();
}

/// Whether the deepest object with the focus is the one that the pen went down on.
bool ZQCContainer::IsFocusUnderPen()
{
    return FocusedChild() && PressedChild() && FocusedChild()->GetFocusObj() == PressedChild()->GetCurObj();
}

// Needs a pressed child, which both callers check first. The old focus is killed before m_itFocus
// changes, while FocusedChild() still finds it.
void ZQCContainer::MoveFocusToPressed()
{
    ZQCObject& pressed = *PressedChild();
    if (ZQCObject* focused = FocusedChild()) focused->KillFocus();
    m_itFocus = m_itPen;
    pressed.SetFocus();
    pressed.Activate(true);
}

// A long press

void ZQCContainer::OnHold(POINT point)
{
    ActivateHeld(ToContent(point));
    PaintNow();

    const ZQCObject* target = nullptr;
    if (ZQCObject* pressed = PressedChild()) {
        if (!m_fHomePage) pressed->CancelPen();
        target = pressed->GetCurObj();
        pressed->CancelPen();
    }

    ZQCWindowMgr& windows = ZQCWindowMgr::GetInstance();
    // An existing selection brings up the edit menu. Without one the container's own popup menu
    // comes next, and the menu for the target last.
    ZQCMenuBar* menu = SendCommand(ViewCommand::HasSelection) ? &windows.GetEditMenu() : GetPopupMenu();
    ShowContextMenu(menu ? *menu : windows.GetContextMenu(target), target,
                    ClientToScreen(ZQCWindowMgr::GetMainWindow(), point));
}

void ZQCContainer::ActivateHeld(POINT content)
{
    if (!PressedChild()) return;
    // Outside AtPenUp mode FocusAtPenDown() has already focused the pressed child, which is why
    // FocusedChild() can be used here without a test.
    if (m_nFocusMode != FocusMode::AtPenUp || IsFocusUnderPen()) {
        if (FocusedChild()->GetCurObj()) FocusedChild()->Activate(true);
    } else if (PressedChild()->HitTest(content.x, content.y)) {
        MoveFocusToPressed();
    }
}

void ZQCContainer::ShowContextMenu(ZQCMenuBar& menu, const ZQCObject* target, POINT screenPoint)
{
    // A text field has an edit menu of its own.
    if (target && (target->Is(ObjectType::CtrlField) || target->Is(ObjectType::FieldEx))) return;
    // Tells OnLButtonUp() to keep the selection, which lifting the pen would otherwise clear while
    // the menu may be about it.
    m_fMenuShown = true;
    menu.SetItemState(ViewCommand::AddBookmark, m_fHomePage ? MenuState::Disabled : MenuState::Enabled, 0);
    menu.ShowMenu(GetPage(), screenPoint);
}

// Pen moves

void ZQCContainer::OnMouseMove(int x, int y)
{
    const LayoutLock lock;
    if (!IsPenDown()) return;
    const POINT point{x, y};
    if (IsSelectMode() && m_fSelArmed && !m_fSelMoved && point != m_ptDown) BeginSelection();
    if (!IsEnabled() || !m_rcItem.Contains(x, y)) return;

    Deactivate();
    if (m_fBarDrag) {
        m_pScrollBar->OnMouseMove(GetBarPenX(), y);
        return;
    }
    const POINT content = ToContent(point);
    if (ZQCObject* focused = FocusedChild()) focused->OnMouseMove(content.x, content.y);
    const ZQCContainer* nested = AsContainer(PressedChild());
    if (IsSelecting())
        ExtendSelection(point);
    else if (!nested || !nested->IsSelecting())
        Drag(point);
}

// Both are needed, so leaving select mode hides a selection without erasing it.
bool ZQCContainer::IsSelecting() const
{
    return m_fSelecting && IsSelectMode();
}

void ZQCContainer::BeginSelection()
{
    // Set even for a bar drag, so that later moves of the same press do not try again.
    m_fSelMoved = true;
    if (m_fBarDrag) return;
    // Old selections go before the new one is anchored, so that clearing cannot take the new one
    // along.
    SendCommand(ViewCommand::ClearSelection);
    const POINT start = ToContent(m_ptDown);
    // Anchored where the pen went down, not where it is now, so the first stretch of the movement
    // is included.
    m_rcSel = RECT::At(start.x, start.y, 0, 0);
    m_fSelecting = true;
}

void ZQCContainer::ExtendSelection(POINT point)
{
    if (m_rcItem.bottom - point.y < Scale(kSelectionScroll)) Scroll(-Scale(kSelectionScroll));
    // Converted after the scroll above, which changes m_nScrollPos. Done earlier, the corner would
    // lag behind the pen by the scrolled distance.
    const POINT corner = ToContent(point);
    m_rcSel.right = corner.x;
    m_rcSel.bottom = corner.y;
    ZQCWindowMgr::Redraw();
}

void ZQCContainer::Drag(POINT point)
{
    const int down = point.y - m_ptLast.y;
    // m_ptLast stays at the pen-down point until a drag begins, so slow small moves add up. At a
    // scale of 1, 9 down is still a tap and 10 starts a drag, while sideways it takes 26.
    const bool stillTap =
        std::abs(down) < Scale(kDragThreshold) && std::abs(point.x - m_ptLast.x) <= Scale(kSwipeThreshold);
    if (!m_fPenDrag && stillTap) return;

    // The move that starts a drag also lets go of what the pen pressed; the later ones only scroll.
    const bool underWay = std::exchange(m_fPenDrag, true);
    m_penTrack.Add(GetMessageTime(), point.y);
    // Compares the pen with the previous point, so it must come before m_ptLast moves on.
    DragPage(point);
    m_ptLast = point;
    ScrollDrag(down);
    if (underWay && !m_fSlideHandedOff)
        ZQCWindowMgr::RedrawScrolled(*this);
    else
        ZQCWindowMgr::Redraw();
}

/// A drag that goes sideways also slides the whole page.
void ZQCContainer::DragPage(POINT point)
{
    ZQCPage* page = GetParentPage();
    if (!page) return;
    const int across = std::abs(point.x - m_ptLast.x);
    if (m_fSlideHandedOff) {
        // Once the slide has begun, the offset is measured from the pen-down point. Its vertical
        // part is kept between -m_nMaxScroll and 0.
        page->SetSlideOffset(std::abs(point.x - m_ptDown.x),
                             std::clamp(point.y - m_ptDown.y, -m_nMaxScroll, 0));
    } else if (across > Scale(kSwipeThreshold) && across > std::abs(point.y - m_ptLast.y)) {
        m_fSlideHandedOff = true;
        page->BeginSlide(point.x < m_ptLast.x ? Swipe::Left : Swipe::Right);
    }
}

// Pen up

void ZQCContainer::OnLButtonUp(int x, int y)
{
    const LayoutLock lock;
    PaintNow();
    if (IsSelecting() && !m_fBarDrag && !m_fMenuShown && !m_fSelMoved)
        SendCommand(ViewCommand::ClearSelection);

    const bool dragged = m_fPenDrag;
    if (IsPenDown()) {
        if (m_fBarDrag) {
            m_pScrollBar->OnLButtonUp(GetBarPenX(), y);
            CheckFocusInView();
        } else if (dragged) {
            // A pen lifted outside the container ends the drag at the last point seen inside, so
            // the closing scroll in EndDrag() is 0.
            EndDrag(m_rcItem.Contains(x, y) ? POINT{x, y} : m_ptLast);
        } else {
            Tap(ToContent({x, y}));
        }
    }

    ZQCPage* page = GetPage();
    // Posted rather than called, so it is handled after this pen up is through. A tap that has
    // already activated an item on the page sends none.
    if (m_fDoubleTap && !dragged && page && !page->IsItemActivated())
        ZQCWindowMgr::PostCall(page, WM_LBUTTONDBLCLK);
    m_fDoubleTap = m_fBarDrag = m_fPenDown = false;
}

void ZQCContainer::EndDrag(POINT point)
{
    Scroll(point.y - m_ptLast.y);
    // A container inside that was dragged along has a flick of its own to start.
    if (ZQCContainer* nested = AsContainer(PressedChild()); nested && nested->m_fPenDrag)
        nested->OnLButtonUp(ToContent(point).x, ToContent(point).y);
    else if (ZQCObject* pressed = PressedChild())
        pressed->CancelPen();
    // The flick comes from the recorded track, and the focus is sorted out only after it has been
    // started.
    ScrollAnimated(m_penTrack.GetFlick(GetMessageTime(), point.y));
    RefocusAfterScroll();
    if (ZQCPage* page = GetParentPage()) page->EndSlide();
}

void ZQCContainer::Tap(POINT content)
{
    ZQCObject* pressed = PressedChild();
    if (!pressed) {
        Deactivate();
        return;
    }

    const bool atPenUp = m_nFocusMode == FocusMode::AtPenUp;
    bool onlyFocuses = false;
    // Outside AtPenUp mode the focus already moved at pen down, so a tap there normally lands in
    // this branch.
    if (IsFocusUnderPen()) {
        if (FocusedChild()->GetCurObj()) FocusedChild()->Activate(atPenUp || !m_fSelMoved);
    } else if (atPenUp && pressed->HitTest(content.x, content.y)) {
        MoveFocusToPressed();
        // The rows of a list carry a word of their owner's, and it takes a second tap to open one.
        onlyFocuses = pressed->GetUserData() != 0;
        PaintNow();
    }

    // A drag that selects the text of a link does not follow it.
    if (onlyFocuses || (m_fSelMoved && HasSelText()))
        pressed->CancelPen();
    else
        pressed->OnLButtonUp(content.x, content.y);
    ZQCWindowMgr::Redraw();
}

void ZQCContainer::CancelPen()
{
    const LayoutLock lock;
    m_pScrollBar->CancelPen();
    ZQCBlock::CancelPen();
    // Forgotten last, so that the pressed child can still be found while the base class cancels.
    m_itPen = kNoChild;
}
