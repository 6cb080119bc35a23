#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Font.h"

enum class BkMode {
    Transparent, ///< Text leaves what is behind it.
    Opaque       ///< Text first fills its box with the background colour.
};

/// Where and how drawing happens: a bitmap, an origin on it, a clip, a font and text colours. It is
/// a cheap value that one thread uses at a time. Shapes.h, Blit.h and Text.h draw through it; their
/// coordinates are counted from the origin.
class DeviceContext {
public:
    /// What can be changed on a context, and what the scopes below put back.
    struct State {
        POINT origin; ///< On the bitmap.
        RECT clip;    ///< On the bitmap.
        HFONT font = GetSystemFont();
        COLORREF textColor = kBlack;
        COLORREF backColor = kWhite;
        BkMode backMode = BkMode::Transparent;
    };

    /// Measures text and draws nothing.
    DeviceContext() = default;

    /// Draws on the whole of a bitmap, which must outlive the context and keep its size.
    explicit DeviceContext(Bitmap& bitmap);

    /// Draws only within `visible`. It and `origin` are in the bitmap's coordinates.
    DeviceContext(Bitmap& bitmap, POINT origin, Region visible);

    State& GetState() { return m_state; }

    /// Null for a context that only measures.
    Bitmap* GetTarget() const { return m_target; }

    RECT ToDevice(const RECT& rect) const { return rect.Offset(m_state.origin.x, m_state.origin.y); }

    /// The part of a rectangle of the bitmap that may be drawn on.
    Region Clip(const RECT& deviceRect) const;

    /// Calls `draw` with each rectangle of Clip(deviceRect), without building the region.
    template <typename Draw>
    void ForEachClipped(const RECT& deviceRect, const Draw& draw) const
    {
        const RECT wanted = deviceRect.Intersection(m_state.clip);
        for (const RECT& visible : m_visible.Rects()) {
            if (const RECT part = visible.Intersection(wanted); !part.IsEmpty()) draw(part);
        }
    }

    /// Tells the bitmap's record of texts that a rectangle of it has been painted over.
    void CoverTexts(const RECT& deviceRect) const;

protected:
    void Attach(Bitmap& bitmap, Region visible);

private:
    Bitmap* m_target = nullptr;
    Region m_visible;
    State m_state;
};

/// A context with a bitmap of its own. Its address is its HDC.
class MemoryDC : public DeviceContext {
public:
    explicit MemoryDC(SIZE size);
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    Bitmap& GetBitmap() { return m_bitmap; }
    const Bitmap& GetBitmap() const { return m_bitmap; }

private:
    Bitmap m_bitmap;
};

// Each setter returns the value that it replaces.

HFONT SelectFont(HDC hdc, HFONT font);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF SetBkColor(HDC hdc, COLORREF color);
BkMode SetBkMode(HDC hdc, BkMode mode);

HFONT GetCurrentFont(HDC hdc);
COLORREF GetTextColor(HDC hdc);

/// The smallest rectangle around what may be drawn on.
RECT GetClipBox(HDC hdc);

/// Whether drawing in `rect` would show at all.
bool RectVisible(HDC hdc, const RECT& rect);

/// Puts the whole state of a context back when the scope ends: origin, clip, font, colours and mode.
/// So do the scopes derived from it, whatever else was set meanwhile.
class StateScope {
public:
    explicit StateScope(HDC hdc) : m_hdc(hdc), m_saved(hdc->GetState()) {}
    ~StateScope() { m_hdc->GetState() = m_saved; }
    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;

private:
    HDC m_hdc;
    DeviceContext::State m_saved;
};

/// Selects a font, and a text colour unless that is kNoColor.
class FontScope : StateScope {
public:
    FontScope(HDC hdc, HFONT font, COLORREF textColor = kNoColor);
};

/// Narrows the clip to what lies within `rect`.
class ClipScope : StateScope {
public:
    ClipScope(HDC hdc, const RECT& rect);
};

/// Moves everything that is drawn by `dx` and `dy`.
class OriginScope : StateScope {
public:
    OriginScope(HDC hdc, int dx, int dy);
};
