#pragma once

#include "platform/gdi/Font.h"

/// The picture of one character.
struct Glyph {
    RECT box;        ///< Counted from where the pen stands on the baseline.
    int stripes = 1; ///< Values in `coverage` for each pixel: one, or red, green and blue.
    std::vector<uint8_t> coverage;
};

/// The installed Chinese typeface, with others standing in for the characters that it lacks.
/// Nothing is remembered here; GlyphCache does that. Safe from any thread.
namespace Typeface {

bool IsInstalled();
/// The first ideograph takes as long as a screenful of others. This gets that over with.
void WarmUp();
TEXTMETRIC GetMetrics(const FontDescription& font);
int GetAdvance(const FontDescription& font, char32_t character);
Glyph Render(const FontDescription& font, char32_t character);

} // namespace Typeface
