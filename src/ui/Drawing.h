#pragma once

// The small drawing and text helpers that pages, controls and screens share.

#include "platform/gdi/Shapes.h"
#include "platform/gdi/Text.h"

enum class ArrowDirection { Left, Right };

/// Which of the skin's two progress bars is drawn.
enum class ProgressStyle { Page, Download };

/// The colours of a progress bar when the skin has none: blue or orange.
enum class ProgressTone { Cool, Warm };

/// A level or upright line that grows down or to the right and stops short of its far end.
/// A slanted one is not drawn.
void FillLine(HDC hdc, int x1, int y1, int x2, int y2, COLORREF color, int thickness);

void GradientFillRect(HDC hdc, const RECT& rect, COLORREF first, COLORREF second,
                      GradientDirection direction);

/// A filled triangle, `height` high and half as deep, in the middle of `rect`.
void DrawArrow(HDC hdc, const RECT& rect, int height, COLORREF color, ArrowDirection direction);

/// The band behind a search field in a skin without a picture for it: a gradient down to two units above
/// the bottom of `band`, then a unit of edge and a unit of shadow.
void DrawSearchBand(HDC hdc, const RECT& band);

/// A filled box with a plus sign.
void DrawPlusBox(HDC hdc, const RECT& rect, COLORREF line, COLORREF fill);

/// The filled part of a progress bar that takes up `rect`.
RECT GetProgressFill(const RECT& rect, int percent);

void DrawProgressBar(HDC hdc, const RECT& rect, int percent, ProgressStyle style, ProgressTone tone);

/// Draws a text from the top left corner of `rect`, clipped to it.
void DrawTextClipped(HDC hdc, std::u16string_view text, const RECT& rect);

/// DrawText, with the end of a text that is too wide replaced by an ellipsis.
void DrawTextEllipsis(HDC hdc, std::u16string_view text, const RECT& rect, UINT format);

/// How many of the characters from `start` up to `end` fit into `width`. `positions` is what
/// Font::GetPositions gives, with its leading 0.
int CountCharsInWidth(std::span<const int> positions, int start, int end, int width);

/// The width of the button beside a file field.
int GetBrowseButtonWidth();
