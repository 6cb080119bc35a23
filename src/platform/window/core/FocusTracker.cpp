/*
 * Moves the foreground, the focus and the capture between windows. Activate and SetFocus both go
 * through BringToForeground, which finds the top-level window, and ChangeForeground, which
 * restacks it and tells the old and the new one; ChangeFocus then hands over the keys. A handler
 * may change things again while it is told, so the code looks at the member or the tree once more
 * after sending.
 */
#include "platform/window/core/FocusTracker.h"

#include "platform/system/TaskBar.h"

#include <utility>

void FocusTracker::Activate(HWND window)
{
    if (BringToForeground(window) && !m_windows.IsInside(m_focus, m_foreground)) ChangeFocus(m_foreground);
}

void FocusTracker::SetFocus(HWND window)
{
    if (const WindowPtr record = m_windows.Find(window); !record || record->dying) return;
    BringToForeground(window);
    // The activation's handlers may have destroyed the window, so it is looked up again. A window
    // whose top level refuses the foreground still gets the focus.
    if (m_windows.Find(window)) ChangeFocus(window);
}

void FocusTracker::SetCapture(HWND window)
{
    if (window != m_capture) SendMessage(std::exchange(m_capture, window), WM_CAPTURECHANGED);
}

void FocusTracker::Withdraw(const WindowRecord& window)
{
    if (m_windows.IsInside(m_capture, window.handle)) SetCapture(nullptr);
    // The window is no longer shown, so FrontToBack leaves it out and it cannot be chosen again.
    // This comes before the focus, for the choice below compares with the new foreground.
    if (m_foreground == window.handle) ChangeForeground(FindNextForeground());
    if (!m_windows.IsInside(m_focus, window.handle)) return;

    // The keys go back to a menu's parent menu, but never to a window behind the foreground window.
    const WindowPtr parentsTop = m_windows.TopLevel(window.parent);
    const bool parentTakesKeys = m_windows.IsVisible(window.parent) &&
                                 (parentsTop->handle == m_foreground || parentsTop->Has(WS_EX_NOACTIVATE));
    ChangeFocus(parentTakesKeys ? window.parent : m_foreground);
}

bool FocusTracker::BringToForeground(HWND window)
{
    const WindowPtr top = m_windows.TopLevel(window);
    if (!top || top->dying || top->Has(WS_EX_NOACTIVATE)) return false;

    ChangeForeground(top->handle);
    return m_foreground == top->handle;
}

void FocusTracker::ChangeForeground(HWND window)
{
    if (window == m_foreground) return;

    m_windows.BringToFront(window);
    TaskBar::Refresh();
    SendMessage(std::exchange(m_foreground, window), WM_ACTIVATE, WA_INACTIVE);
    // When the handler above has put another window in the foreground, this one must not hear that
    // it is active.
    if (m_foreground == window) SendMessage(window, WM_ACTIVATE, WA_ACTIVE);
}

void FocusTracker::ChangeFocus(HWND window)
{
    if (window == m_focus) return;

    SendMessage(std::exchange(m_focus, window), WM_KILLFOCUS);
    if (m_focus == window) SendMessage(window, WM_SETFOCUS);
}

HWND FocusTracker::FindNextForeground() const
{
    for (const WindowTree::Placed& placed : m_windows.FrontToBack()) {
        if (!placed.window->IsChild() && !placed.window->Has(WS_EX_NOACTIVATE)) return placed.window->handle;
    }
    return nullptr;
}
