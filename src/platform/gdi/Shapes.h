#pragma once

// Fills and outlines. kNoColor, as a fill or a pen's colour, leaves that part undrawn.

#include "platform/gdi/DeviceContext.h"

struct Pen {
    COLORREF color = kNoColor;
    int width = 1;
};

enum class GradientDirection {
    Horizontal, ///< The first colour is at the left.
    Vertical    ///< The first colour is at the top.
};

/// The platform's colour for text that is disabled.
inline constexpr COLORREF kGrayTextColor = WebColor(0x808080);

void FillRect(HDC hdc, const RECT& rect, COLORREF color);

/// Mixes a colour into what is there; an opacity of 255 replaces it.
void BlendRect(HDC hdc, const RECT& rect, COLORREF color, uint8_t opacity);

void GradientFill(HDC hdc, const RECT& rect, COLORREF first, COLORREF second, GradientDirection direction);

/// The outline lies within `rect`.
void Rectangle(HDC hdc, const RECT& rect, const Pen& pen, COLORREF fill = kNoColor);

/// A rectangle with smooth corners, each a quarter of a circle of the diameter `corner`.
void RoundRect(HDC hdc, const RECT& rect, int corner, COLORREF fill);

/// A closed shape with smooth edges. Its outline runs through the middle of the points' pixels.
void Polygon(HDC hdc, std::span<const POINT> points, const Pen& pen, COLORREF fill);

/// Inverts every other pixel along the inside of the rectangle's edge.
void DrawFocusRect(HDC hdc, const RECT& rect);
