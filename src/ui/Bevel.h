#pragma once

#include "platform/Types.h"

/// The lit edge of the plain bars and menus that stand in when the skin lacks them.
inline constexpr COLORREF kBevelLight = WebColor(0x999999);

/// Lines one unit thick along the inside of `rect`: raised with the lighter colour first, else sunken.
void DrawBevel(HDC hdc, const RECT& rect, COLORREF topLeft = kBevelLight, COLORREF bottomRight = kBlack);

/// A raised plate that darkens downwards.
void DrawPlate(HDC hdc, const RECT& rect, COLORREF top, COLORREF bottom);

/// The title bar or the soft-key bar without a skin. Text on it is white.
void DrawPlainBar(HDC hdc, const RECT& rect);
