#pragma once

// Measuring and drawing text in a context's font and colours. An ampersand is an ordinary character.

#include "platform/gdi/DeviceContext.h"

// How DrawText places a text. It is one line, whatever it contains.
inline constexpr UINT DT_LEFT = 0x00; ///< And at the top.
inline constexpr UINT DT_CENTER = 0x01;
inline constexpr UINT DT_RIGHT = 0x02;
inline constexpr UINT DT_VCENTER = 0x04;
inline constexpr UINT DT_BOTTOM = 0x08;

TEXTMETRIC GetTextMetrics(HDC hdc);

/// The size of a text on one line.
SIZE GetTextExtentPoint(HDC hdc, std::u16string_view text);

/// How many code units of a text fit into `maxWidth`. A surrogate pair is never split.
int GetTextExtentExPoint(HDC hdc, std::u16string_view text, int maxWidth);

/// Draws a text within `rect` and clipped to it.
void DrawText(HDC hdc, std::u16string_view text, const RECT& rect, UINT format = DT_LEFT);

/// Draws one line with its top left corner at (x, y).
void ExtTextOut(HDC hdc, int x, int y, std::u16string_view text);
