#pragma once

#include "platform/window/Window.h"

/// What a window of a registered class is made of. The window owns it, from before WM_CREATE until the
/// window is destroyed and the last of its handlers has returned.
class WindowObject {
public:
    explicit WindowObject(HWND window) : m_window(window) {}
    virtual ~WindowObject() = default;
    WindowObject(const WindowObject&) = delete;
    WindowObject& operator=(const WindowObject&) = delete;

    HWND Handle() const { return m_window; }

    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;

private:
    const HWND m_window;
};

using WindowFactory = std::function<std::shared_ptr<WindowObject>(HWND window)>;

/// Lets CreateWindowEx, and dialogs, make windows by the class's name. Registering again replaces.
void RegisterClass(std::u16string_view className, WindowFactory factory);

template <std::derived_from<WindowObject> T>
void RegisterClass(std::u16string_view className)
{
    RegisterClass(className, [](HWND window) { return std::make_shared<T>(window); });
}

/// Null when the window is gone or has only a procedure.
std::shared_ptr<WindowObject> GetWindowObject(HWND window);

/// Null also when the window is of another class.
template <std::derived_from<WindowObject> T>
std::shared_ptr<T> GetWindowObject(HWND window)
{
    return std::dynamic_pointer_cast<T>(GetWindowObject(window));
}
