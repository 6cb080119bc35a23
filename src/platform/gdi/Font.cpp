/*
 * Hands out shared fonts and measures text with them. Each font owns a GlyphCache, and the
 * measuring methods walk a text through its ForEachCharacter, adding up the widths.
 */
#include "platform/gdi/Font.h"

#include "platform/gdi/GlyphCache.h"
#include "platform/kernel/DeviceConfig.h"

#include <map>

namespace {

constexpr int kSystemHeight = 12;

} // namespace

const Font* Font::Get(const FontDescription& description)
{
    static std::mutex mutex;
    static std::map<FontDescription, Font> fonts;

    FontDescription sound = description;
    // Clamped before the lookup, so that all heights beyond the limit share one font.
    sound.height = std::clamp(sound.height, 1, kMaxHeight);
    const std::scoped_lock lock(mutex);
    // A map never moves its elements, so the pointer stays valid as more fonts are added.
    return &fonts.try_emplace(sound, sound).first->second;
}

Font::Font(const FontDescription& description)
    : m_description(description), m_glyphs(std::make_unique<GlyphCache>(description))
{
}

Font::~Font() = default;

TEXTMETRIC Font::GetMetrics() const
{
    return m_glyphs->GetMetrics();
}

int Font::GetWidth(std::u16string_view text) const
{
    int width = 0;
    m_glyphs->ForEachCharacter(text, [&](char32_t, int, int advance) {
        width += advance;
        return true;
    });
    return width;
}

std::vector<int> Font::GetPositions(std::u16string_view text) const
{
    std::vector<int> positions;
    positions.reserve(text.size() + 1);
    int x = 0;
    m_glyphs->ForEachCharacter(text, [&](char32_t, int offset, int advance) {
        // Fills the gap after a surrogate pair. Widths of 6, 12 for a pair, and 6 give 0, 6, 18,
        // 18 and, from the resize below, 24.
        while (Count(positions) <= offset)
            positions.push_back(x);
        x += advance;
        return true;
    });
    positions.resize(text.size() + 1, x);
    return positions;
}

int Font::CountFitting(std::u16string_view text, int width) const
{
    int fitting = Count(text);
    int x = 0;
    m_glyphs->ForEachCharacter(text, [&](char32_t, int offset, int advance) {
        x += advance;
        // The first character that goes over the width ends the count at its own offset, which
        // leaves a pair whole.
        if (x > width) fitting = offset;
        return x <= width;
    });
    return fitting;
}

HFONT GetSystemFont()
{
    static const HFONT ordinary = Font::Get({.height = kSystemHeight});
    static const HFONT doubled = Font::Get({.height = 2 * kSystemHeight});
    return DeviceConfig::Get().Kind() == DeviceKind::TouchVga ? doubled : ordinary;
}

std::optional<std::string> CheckFonts()
{
    if (Typeface::IsInstalled()) return std::nullopt;
    return "no Chinese font is installed (the package fonts-wqy-microhei has one)";
}
