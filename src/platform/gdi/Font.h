#pragma once

#include "platform/Types.h"

#include <optional>

class GlyphCache;

enum class FontQuality {
    Default,  ///< Edges are smoothed in shades of the text's colour.
    ClearType ///< Edges are smoothed for each of the screen's red, green and blue stripes.
};

struct FontDescription {
    int height = 12; ///< Of an ideograph, in pixels.
    bool bold = false;
    bool underline = false;
    FontQuality quality = FontQuality::Default;

    auto operator<=>(const FontDescription&) const = default;
};

struct TEXTMETRIC {
    int tmAscent = 0;
    int tmDescent = 0;
    int tmHeight = 0; ///< Ascent and descent.
    int tmExternalLeading = 0;

    /// The distance from one line to the next.
    int LineHeight() const { return tmHeight + tmExternalLeading; }
};

/// The device's typeface in one size and style. Fonts are shared, never freed, and safe from any
/// thread. A text is as wide as its characters together: there is no kerning.
class Font {
public:
    static constexpr int kMaxHeight = 512;

    /// Cheap: nothing is loaded until the font measures or draws. The height is kept within 1 and kMaxHeight.
    static const Font* Get(const FontDescription& description);

    explicit Font(const FontDescription& description);
    ~Font();

    const FontDescription& GetDescription() const { return m_description; }
    TEXTMETRIC GetMetrics() const;

    /// Control characters have no width, except that a tab counts as a space.
    int GetWidth(std::u16string_view text) const;

    /// Element k is the width of the first k code units, so the first is 0 and the last the whole
    /// width. A surrogate pair's width belongs to its first half.
    std::vector<int> GetPositions(std::u16string_view text) const;

    /// How many code units fit into `width`. A surrogate pair is never split.
    int CountFitting(std::u16string_view text, int width) const;

    GlyphCache& GetGlyphs() const { return *m_glyphs; }

private:
    const FontDescription m_description;
    const std::unique_ptr<GlyphCache> m_glyphs;
};

using HFONT = const Font*;

/// The font that every device context starts with: 12 pixels, or 24 on a high-resolution screen.
HFONT GetSystemFont();

/// Finds the typeface. Returns the line to tell the user when no Chinese one is installed; text is
/// then neither measured nor drawn.
std::optional<std::string> CheckFonts();
