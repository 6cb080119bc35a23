#pragma once

#include "platform/window/core/WindowTree.h"

class Display;

/// Has windows paint themselves, and puts their pixels and the caret together into the screen.
class Compositor {
public:
    struct Caret {
        HWND window = nullptr;
        RECT rect;
    };

    explicit Compositor(const WindowTree& windows) : m_windows(windows) {}

    /// Paints the visible windows that wait for it: all, or those inside `outer`. False when there was none.
    bool Paint(HWND outer = nullptr);

    /// The screen no longer shows what the windows do. Any thread.
    void MarkStale() { m_isStale = true; }

    /// Does nothing unless the screen is stale.
    void Present(Display& display);

    const Bitmap& GetScreen() const { return m_screen; }

    const std::optional<Caret>& GetCaret() const { return m_caret; }
    void SetCaret(std::optional<Caret> caret);

private:
    void Compose();

    /// Returns the part of `area` that the window has pixels for.
    Region DrawWindow(const WindowTree::Placed& placed, Region area);

    const WindowTree& m_windows;
    Bitmap m_screen;
    std::optional<Caret> m_caret;
    std::atomic<bool> m_isStale = true;
};
