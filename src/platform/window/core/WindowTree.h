#pragma once

#include "platform/window/core/WindowRecord.h"

/// The windows that exist, and their order. A handle is a serial number and never an address.
///
/// Only the UI thread changes the tree. Find, All and ScreenRect are for any thread.
class WindowTree {
public:
    /// A window that is shown, and where.
    struct Placed {
        WindowPtr window;
        RECT rect;   ///< On the screen.
        Region area; ///< What its shape and its parents leave of `rect`.
    };

    /// Gives the window its handle and puts it in front.
    void Add(const WindowPtr& window);
    void Remove(const WindowPtr& window);
    void Move(WindowRecord& window, const RECT& rect);

    /// Takes the window's children, and the windows that it owns, along.
    void BringToFront(HWND window);

    WindowPtr Find(HWND window) const;

    /// Back to front among siblings, whether topmost or not.
    std::vector<WindowPtr> All() const;

    /// The children of a window and the windows that it owns, back to front.
    std::vector<WindowPtr> Dependants(HWND window) const;

    RECT ScreenRect(HWND window) const;

    /// The top-level window that `window` is, or lies inside.
    WindowPtr TopLevel(HWND window) const;

    bool IsInside(HWND window, HWND outer) const;
    bool IsVisible(HWND window) const;
    bool IsEnabled(HWND window) const;

    std::vector<Placed> FrontToBack() const;
    HWND WindowAt(POINT point) const;

    /// The oldest window that stands alone and can be in the foreground.
    HWND MainWindow() const;

private:
    /// The window, then each one that it lies inside.
    std::vector<WindowPtr> Ancestry(HWND window) const;
    void Place(const WindowPtr& window, const Region& bounds, std::vector<Placed>& backToFront) const;

    mutable std::mutex m_mutex;
    std::vector<WindowPtr> m_windows;
    uintptr_t m_lastSerial = 0;
};
