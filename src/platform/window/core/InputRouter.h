#pragma once

#include "platform/window/core/FocusTracker.h"
#include "platform/window/core/MessageQueue.h"

#include <set>

/// In the lParam of WM_KEYDOWN: the key was down already.
inline constexpr LPARAM kKeyRepeats = 1 << 30;

/// Finds the window, and the message, for a key or a touch of the pen. That happens when its turn
/// comes, so it sees the focus and the capture as the input before it has left them.
class InputRouter {
public:
    InputRouter(const WindowTree& windows, FocusTracker& focus, MessageQueue& queue)
        : m_windows(windows), m_focus(focus), m_queue(queue)
    {
    }

    /// A message without a window when nobody is to get the input.
    MSG Route(const MSG& input);

private:
    MSG RoutePen(const MSG& input);
    MSG RouteKeyDown(int key, LPARAM flags);
    MSG RouteKeyUp(int key);
    MSG RouteSystemKeyDown(int key, bool repeats);
    MSG ToFocus(UINT message, WPARAM wParam, LPARAM lParam = 0) const;

    /// The frontmost window that wants the key on behalf of the foreground window or its owners.
    HWND FindHotKeyWindow(int key) const;
    bool IsMenuFocused() const;

    const WindowTree& m_windows;
    FocusTracker& m_focus;
    MessageQueue& m_queue;

    /// The keys whose press went out as WM_HOTKEY, and whose release therefore does too.
    std::set<int> m_hotKeysDown;
};
