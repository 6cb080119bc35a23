#pragma once

// Copying bitmaps. Where the source rectangle reaches beyond the bitmap, nothing is drawn.

#include "platform/gdi/DeviceContext.h"

/// Fills `dest` with the source's pixels that start at `from`. The source may be the context's own bitmap.
void BitBlt(HDC hdc, const RECT& dest, const Bitmap& source, POINT from = {});

/// Copies from another context, `from` being counted from that one's origin.
void BitBlt(HDC hdc, const RECT& dest, HDC source, POINT from = {});

/// Moves the pixels of `rect` down by `dy`, or up when it is negative, within the rectangle. The part
/// that they leave keeps its old pixels, for the caller to paint.
void ScrollDC(HDC hdc, int dy, const RECT& rect);

/// Stretches by repeating or dropping pixels, so no new colours arise.
void StretchBlt(HDC hdc, const RECT& dest, const Bitmap& source, const RECT& from);

/// StretchBlt that leaves out the pixels of the colour `key`.
void TransparentImage(HDC hdc, const RECT& dest, const Bitmap& source, const RECT& from, COLORREF key);

/// StretchBlt that mixes each pixel into what is there, according to its alpha.
void AlphaBlit(HDC hdc, const RECT& dest, const Bitmap& source, const RECT& from);

/// A smaller, opaque copy in which each pixel is the average of those that it stands for. The colour `key`
/// tints nothing: a pixel takes it when most of those have it, and else it is left out of the average.
Bitmap ShrinkBitmap(const Bitmap& source, SIZE size, COLORREF key = kNoColor);
