#pragma once

#include "foundation/Thread.h"
#include "platform/Types.h"
#include "ui/image/Image.h"

/// The window that covers the main window while the first page loads. A thread of its own moves the
/// progress block, and has the splash closed after a minute at the latest.
class ZQCSplash {
public:
    /// Covers `owner`.
    explicit ZQCSplash(HWND owner);
    ~ZQCSplash();

    bool IsShown() const { return m_window != nullptr; }
    void MoveOver(HWND owner) const;
    void Update() const;

    /// Where the block's left edge is in a frame: it crosses the strip and comes back, over and over.
    static int BlockPosition(int frame, int stripWidth, int blockWidth);

private:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HWND window);
    void DrawFrame(HDC hdc, const RECT& client) const;
    RECT StripRect(const RECT& client) const;
    ZQCThread::Next OnTick();

    ZQCImage m_logo;
    ZQCImage m_stripBackground;
    ZQCImage m_block;
    HWND m_window = nullptr;
    std::atomic<int> m_frame = 0;
    ZQCThread m_thread;
};

void ShowSplash(HWND mainWindow);

/// Puts the splash on the screen without waiting for the message loop. It needs the fonts.
void UpdateSplash();

/// Keeps the splash over the main window, which has moved.
void MoveSplash(HWND mainWindow);

/// Removes the splash, if it is up, and tells the main window with WM_SPLASH_CLOSED.
void DestroySplash();
