#pragma once

#include "platform/window/core/WindowTree.h"

/// The foreground window, the window that gets the keys and the one that holds the pen. Each is changed
/// before its windows are told, for their handlers may change it again.
class FocusTracker {
public:
    explicit FocusTracker(WindowTree& windows) : m_windows(windows) {}

    HWND Foreground() const { return m_foreground; }
    HWND Focus() const { return m_focus; }
    HWND Capture() const { return m_capture; }

    /// Brings the window's top-level window to the foreground, and gives it the focus unless that is inside
    /// it.
    void Activate(HWND window);

    void SetFocus(HWND window);
    void SetCapture(HWND window);

    /// Hands on whatever a window that has just been hidden, or one inside it, holds.
    void Withdraw(const WindowRecord& window);

private:
    /// False when the window cannot be in the foreground, or a handler has put another one there.
    bool BringToForeground(HWND window);
    void ChangeForeground(HWND window);
    void ChangeFocus(HWND window);
    HWND FindNextForeground() const;

    WindowTree& m_windows;
    HWND m_foreground = nullptr;
    HWND m_focus = nullptr;
    HWND m_capture = nullptr;
};
