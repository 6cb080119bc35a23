#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/window/WindowObject.h"

#include <atomic>
#include <mutex>

/// All that is known of a window. Whoever works on one holds a share of it, so a handler may destroy
/// its own window. The fields are the UI thread's unless they say otherwise.
struct WindowRecord {
    // Constant once the window is in the tree.
    HWND handle = nullptr;
    HWND parent = nullptr;
    std::u16string className;
    uint32_t style = 0;
    int id = 0;

    RECT rect; ///< Changed through WindowTree::Move, for other threads to read through the tree.
    std::optional<Region> shape;
    std::u16string text;
    std::shared_ptr<const WNDPROC> procedure;
    std::shared_ptr<WindowObject> object;
    std::vector<int> hotKeys;
    bool shown = false;
    bool enabled = true;
    bool painting = false;
    bool paintPutOff = false; ///< It has waited for a paint while all of it was behind other windows.
    bool dying = false;

    std::atomic<bool> needsPaint = true; ///< Set and cleared under updateMutex.
    std::mutex updateMutex;
    std::optional<RECT> updateRect; ///< Under updateMutex. What waits for a paint; none is all of it.
    std::optional<RECT> paintRect;  ///< What the running paint was asked for; none is all of it.

    std::recursive_mutex surfaceMutex;
    std::shared_ptr<Bitmap> surface; ///< Under surfaceMutex. None until the window is first drawn on.
    uint64_t drawings = 0;           ///< Under surfaceMutex. How many contexts have drawn on the surface.

    bool Has(uint32_t styleBit) const { return (style & styleBit) != 0; }
    bool IsChild() const { return Has(WS_CHILD); }
};

using WindowPtr = std::shared_ptr<WindowRecord>;
