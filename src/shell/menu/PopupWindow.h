#pragma once

#include "platform/window/Window.h"

/// A window in front of the pages that never takes the foreground from them. It is hidden until placed,
/// and may be destroyed from inside its own procedure.
class PopupWindow {
public:
    PopupWindow(std::u16string_view className, WNDPROC procedure);
    ~PopupWindow();
    PopupWindow(const PopupWindow&) = delete;
    PopupWindow& operator=(const PopupWindow&) = delete;

    HWND Handle() const { return m_window; }

    /// Shows the window at `rect` of the screen and has it painted anew. What lies within `cuts`, in the
    /// window's own coordinates, is left out of it.
    void Show(const RECT& rect, std::span<const RECT> cuts);
    void Hide();

private:
    /// Shared with the procedure, which passes nothing on once the window's owner is going.
    const std::shared_ptr<bool> m_alive = std::make_shared<bool>(false);
    HWND m_window = nullptr;
};
