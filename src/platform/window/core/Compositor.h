#pragma once

#include "platform/window/core/WindowTree.h"

class Display;

/// Has windows paint themselves, and puts their pixels and the caret together into the screen.
///
/// A window keeps its pixels, so one that is all behind the windows in front of it is not painted until
/// some of it shows, and what it draws meanwhile changes nothing on the screen.
class Compositor {
public:
    struct Caret {
        HWND window = nullptr;
        RECT rect;
    };

    explicit Compositor(const WindowTree& windows) : m_windows(windows) {}

    /// Paints the visible windows that wait for it and of which some shows: all of them, or those inside
    /// `outer` and those whose paint was put off while they did not show. False when there was none.
    bool Paint(HWND outer = nullptr);

    /// The screen may no longer show what the windows do. Any thread.
    void MarkStale() { m_isStale = true; }

    /// Does nothing unless the screen is stale, and tells the display nothing unless the screen changes.
    void Present(Display& display);

    const Bitmap& GetScreen() const { return m_screen; }

    const std::optional<Caret>& GetCaret() const { return m_caret; }
    void SetCaret(std::optional<Caret> caret);

private:
    /// What a window gives to the screen.
    struct Layer {
        HWND window = nullptr;
        POINT origin;          ///< Of the window, on the screen.
        Region area;           ///< On the screen: what shows of the window's pixels. Never empty.
        uint64_t drawings = 0; ///< How often the window had been drawn on.

        bool operator==(const Layer&) const = default;
    };

    /// What the screen is made of. Two that are equal give the same screen.
    struct Composition {
        SIZE size;
        std::vector<Layer> layers; ///< Front to back.
        Region background;
        Region caret;

        bool operator==(const Composition&) const = default;
    };

    WindowPtr NextToPaint(HWND outer, std::span<const HWND> painted) const;

    /// What the screen would be made of now. `showing` gets each window of which some is not behind the
    /// windows in front of it, whether or not it has pixels there.
    Composition Plan(std::vector<HWND>* showing = nullptr) const;

    void Compose(const Composition& composition);

    const WindowTree& m_windows;
    Bitmap m_screen;
    Composition m_composition; ///< Of m_screen.
    std::optional<Caret> m_caret;
    std::atomic<bool> m_isStale = true;
};
