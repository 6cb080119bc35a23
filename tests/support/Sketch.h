#pragma once

#include "platform/gdi/Bitmap.h"

inline constexpr COLORREF kRed = WebColor(0xFF0000);
inline constexpr COLORREF kBlue = WebColor(0x0000FF);
inline constexpr COLORREF kMagenta = WebColor(0xFF00FF);

/// A bitmap as rows of letters: Red, Blue, White, Magenta, '.' for black and '?' for any other colour.
using Sketch = std::vector<std::string>;

Sketch ToSketch(const Bitmap& bitmap);
Bitmap FromSketch(const Sketch& sketch);
