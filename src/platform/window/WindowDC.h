#pragma once

#include "platform/Types.h"

#include <mutex>

class Bitmap;
struct WindowRecord;

/// Draws on a window, in WM_PAINT or at any other time and from any thread. The UI thread shows the
/// result once this is gone.
///
/// Only one thread at a time has a window's context: another waits in the constructor. So it is for
/// drawing only; text is measured on a memory context.
class WindowDC {
public:
    explicit WindowDC(HWND window);
    ~WindowDC();
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    /// Never null: what is drawn for a window that is gone goes nowhere.
    operator HDC() const { return m_context.get(); }

private:
    std::shared_ptr<WindowRecord> m_window;
    std::unique_lock<std::recursive_mutex> m_lock;
    std::shared_ptr<Bitmap> m_surface; ///< Outlasts a change of the window's size.
    std::unique_ptr<DeviceContext> m_context;
};
