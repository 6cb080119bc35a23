#pragma once

// What controls look like where the skin has nothing for them.

#include "ui/TextState.h"

namespace PlainColor {
inline constexpr COLORREF kLink = WebColor(0x000099);
inline constexpr COLORREF kFrame = WebColor(0x999999);
inline constexpr COLORREF kShadow = WebColor(0xCCCCCC);
inline constexpr COLORREF kIdleText = WebColor(0x8A8A8A);
inline constexpr COLORREF kIdleFaceTop = WebColor(0xFFF0B5);
inline constexpr COLORREF kAccent = WebColor(0x81A2D3);
inline constexpr COLORREF kFocusFrame = WebColor(0x37609D);
inline constexpr COLORREF kFocusFill = WebColor(0xD8E2F1);
inline constexpr COLORREF kFocusFaceTop = WebColor(0xE8EEF7);
inline constexpr COLORREF kFocusFaceBottom = WebColor(0xC8D7EC);
} // namespace PlainColor

/// The text colours of a widget's state, or just `plain` where the skin has no such state.
ZQCTextState SkinOrPlainText(const std::optional<ZQCSkinState>& look, COLORREF plain);

/// A frame inside `rect` that leaves one unit open at each corner, which makes it look rounded.
void DrawOpenFrame(HDC hdc, const RECT& rect, COLORREF color, int thickness);

/// The sunken box of a field, a combo box or a date: the skin's image of it, or else plain lines.
void DrawInputBox(HDC hdc, const RECT& rect, bool focused);

/// The width of a field, a combo box or a date that asks for none.
int GetUsualInputWidth();

/// The height of a combo box or a date that asks for none: a line of its font, and room around it.
int GetUsualInputHeight(int fontCode);

/// Where the text goes in an input box that has an arrow or an icon at its right end.
RECT GetInputTextRect(const RECT& box);

/// The raised face of a list's row. Its frame and shadow lie outside `rect`.
void DrawPlainRow(HDC hdc, const RECT& rect, bool pressed);

/// The line along the bottom of a list's row.
void DrawRowSeparator(HDC hdc, const RECT& row);
