// What a container makes of the keys.

#include "layout/Container.h"
#include "platform/window/Gesture.h"
#include "platform/window/Keys.h"
#include "platform/window/Window.h"
#include "shell/WindowMgr.h"
#include "ui/LayoutLock.h"

namespace {

/// Enter is held when it has gone down, with its repeats, more often than this.
constexpr int kShortEnterDowns = 2;

} // namespace

// Turns keys into focus moves, page scrolls and menus. True means the key is used up, false leaves
// it to the parent. Enter is counted on its way down and judged in OnKeyUp, so a long press opens
// its menu only on release, while the action key merely sets a flag that the next Enter reads.
bool ZQCContainer::OnKeyDown(int key)
{
    if (!IsEnabled()) return true;
    const LayoutLock lock;
    switch (key) {
    case VK_UP:
    case VK_DOWN:
        // While a refocus is pending the walk is not even tried, and the key goes to the parent.
        if (m_fRefocusPending || !MoveFocusInView(key == VK_UP ? Direction::Up : Direction::Down))
            return false;
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (FocusedChild() && FocusedChild()->OnKeyDown(key)) break;
        ScrollPage(key == VK_LEFT ? Direction::Up : Direction::Down);
        return false;
    case VK_VOLUME_UP: ScrollPage(Direction::Up); return false;
    case VK_VOLUME_DOWN: ScrollPage(Direction::Down); return false;
    case VK_RETURN: OnEnterDown(); break;
    case VK_ACTION: m_fActionKey = true; break;
    case VK_F9: ShowKeyMenu(MenuKey::F9); return false;
    default: return false;
    }
    ZQCWindowMgr::Redraw();
    return true;
}

bool ZQCContainer::OnKeyUp(int key)
{
    const LayoutLock lock;
    // Worked out before the two resets below. Two downs are still a short press, the third makes
    // it held. The resets come before the IsEnabled() test so that a disabled container keeps no
    // stale count.
    const bool enterHeld = m_nEnterDowns > kShortEnterDowns && !m_fActionKey;
    m_nEnterDowns = 0;
    m_fActionKey = false;
    if (!IsEnabled()) return true;

    bool handled = key == VK_RETURN || key == VK_ACTION;
    if (key == VK_RETURN && enterHeld)
        ShowKeyMenu(MenuKey::LongEnter);
    else if (key != VK_ACTION && FocusedChild() && FocusedChild()->OnKeyUp(key))
        handled = true;
    if (handled) ZQCWindowMgr::Redraw();
    return handled;
}

void ZQCContainer::OnEnterDown()
{
    StopScrollTimer();
    ++m_nEnterDowns;
    if (!m_fActionKey) return;
    ShowKeyMenu(MenuKey::ActionKey);
    // With the count back at 0, letting go of this Enter does not open the long-press menu as
    // well.
    m_nEnterDowns = 0;
    m_fActionKey = false;
}

/// The paging keys leave the key to the page, which may have a use of its own for it, whether the content
/// moved or not.
void ZQCContainer::ScrollPage(Direction direction)
{
    if (ScrollWalk(direction, GetPageDistance()) != 0) ZQCWindowMgr::Redraw();
    RefocusAfterScroll();
}

void ZQCContainer::ShowKeyMenu(MenuKey key)
{
    const ZQCObject* target = nullptr;
    POINT point = m_rcItem.Centre();
    if (ZQCObject* focused = FocusedChild()) {
        focused->CancelPen();
        target = focused->GetFocusObj();
    }
    if (ZQCObject* pressed = PressedChild()) pressed->CancelPen();
    // The menu opens at the middle of the target's top edge: a target from x 40 to 200 with its
    // top at 90 gives (120, 90).
    if (target) point = {target->GetAbsRect().Centre().x, target->GetAbsRect().top};
    if (key == MenuKey::ActionKey && !SHRecognizeGesture()) return;

    ZQCWindowMgr::RedrawNow();
    ZQCMenuBar* own = key == MenuKey::ActionKey ? GetPopupMenu() : nullptr;
    if (key != MenuKey::F9) point = ClientToScreen(ZQCWindowMgr::GetMainWindow(), point);
    ShowContextMenu(own ? *own : ZQCWindowMgr::GetInstance().GetContextMenu(target), target, point);
}
