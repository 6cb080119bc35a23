/*
 * Sets up drawing contexts and changes their state. Contexts with a bitmap go through Attach,
 * which sets the target, the visible region and the first clip; Clip later joins clip and region.
 * The scopes let their base save the state before they change it, so nested ones must end in
 * reverse order.
 */
#include "platform/gdi/DeviceContext.h"

#include <utility>

DeviceContext::DeviceContext(Bitmap& bitmap)
{
    Attach(bitmap, bitmap.Bounds());
}

DeviceContext::DeviceContext(Bitmap& bitmap, POINT origin, Region visible)
{
    Attach(bitmap, std::move(visible));
    m_state.origin = origin;
}

void DeviceContext::Attach(Bitmap& bitmap, Region visible)
{
    m_target = &bitmap;
    m_visible = std::move(visible);
    m_state.clip = m_visible.Bounds().Intersection(bitmap.Bounds());
}

Region DeviceContext::Clip(const RECT& deviceRect) const
{
    Region region(deviceRect.Intersection(m_state.clip));
    // The clip starts within the region's bounds and ClipScope only narrows it, so a single
    // rectangle needs no second intersection.
    if (m_visible.Rects().size() > 1) region.Intersect(m_visible);
    return region;
}

void DeviceContext::CoverTexts(const RECT& deviceRect) const
{
    if (m_target && !m_target->Texts().IsEmpty()) m_target->Texts().Cover(Clip(deviceRect));
}

MemoryDC::MemoryDC(SIZE size) : m_bitmap(size)
{
    // The base is constructed before m_bitmap, so the bitmap can be attached only here.
    Attach(m_bitmap, m_bitmap.Bounds());
}

HFONT SelectFont(HDC hdc, HFONT font)
{
    return std::exchange(hdc->GetState().font, font);
}

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    return std::exchange(hdc->GetState().textColor, color);
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    return std::exchange(hdc->GetState().backColor, color);
}

BkMode SetBkMode(HDC hdc, BkMode mode)
{
    return std::exchange(hdc->GetState().backMode, mode);
}

HFONT GetCurrentFont(HDC hdc)
{
    return hdc->GetState().font;
}

COLORREF GetTextColor(HDC hdc)
{
    return hdc->GetState().textColor;
}

RECT GetClipBox(HDC hdc)
{
    const DeviceContext::State& state = hdc->GetState();
    return state.clip.Offset(-state.origin.x, -state.origin.y);
}

bool RectVisible(HDC hdc, const RECT& rect)
{
    bool visible = false;
    hdc->ForEachClipped(hdc->ToDevice(rect), [&](const RECT&) { visible = true; });
    return visible;
}

FontScope::FontScope(HDC hdc, HFONT font, COLORREF textColor) : StateScope(hdc)
{
    SelectFont(hdc, font);
    if (textColor != kNoColor) SetTextColor(hdc, textColor);
}

ClipScope::ClipScope(HDC hdc, const RECT& rect) : StateScope(hdc)
{
    RECT& clip = hdc->GetState().clip;
    clip = clip.Intersection(hdc->ToDevice(rect));
}

OriginScope::OriginScope(HDC hdc, int dx, int dy) : StateScope(hdc)
{
    POINT& origin = hdc->GetState().origin;
    // Added to the present origin, so nested scopes add up. The clip is kept in the bitmap's
    // coordinates and stays where it is.
    origin = {origin.x + dx, origin.y + dy};
}
