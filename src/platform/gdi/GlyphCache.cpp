#include "platform/gdi/GlyphCache.h"

namespace {

/// Room for some 2,500 ideographs of 30 pixels, which is ten screens full without a repeat.
constexpr size_t kMaxGlyphBytes = size_t{2} << 20;

/// Control characters, and those that only steer joining, direction and breaking.
bool IsInvisible(char32_t character)
{
    const auto within = [&](char32_t first, char32_t last) {
        return character >= first && character <= last;
    };
    return within(0x00, 0x1F) || within(0x7F, 0x9F) || within(0x200B, 0x200F) || within(0x2028, 0x202E) ||
           within(0x2060, 0x2064) || within(0xFE00, 0xFE0F) || character == 0xAD || character == 0xFEFF;
}

} // namespace

const TEXTMETRIC& GlyphCache::GetMetrics()
{
    std::call_once(m_metricsRead, [this] { m_metrics = Typeface::GetMetrics(m_font); });
    return m_metrics;
}

std::shared_ptr<const Glyph> GlyphCache::GetGlyph(char32_t character)
{
    const std::scoped_lock lock(m_mutex);
    if (m_glyphBytes > kMaxGlyphBytes) {
        m_glyphs.clear();
        m_glyphBytes = 0;
    }

    std::shared_ptr<const Glyph>& glyph = m_glyphs[character];
    if (!glyph) {
        glyph =
            std::make_shared<Glyph>(IsInvisible(character) ? Glyph{} : Typeface::Render(m_font, character));
        m_glyphBytes += sizeof(Glyph) + glyph->coverage.size();
    }
    return glyph;
}

int GlyphCache::Measure(char32_t character)
{
    const std::scoped_lock lock(m_mutex);
    if (character >= kPageCount * kPageSize) {
        const auto [entry, isNew] = m_rareAdvances.try_emplace(character);
        if (isNew) entry->second = Typeface::GetAdvance(m_font, character);
        return entry->second;
    }

    const int advance = IsInvisible(character) ? 0 : Typeface::GetAdvance(m_font, character);
    std::atomic<Page*>& page = m_pages[character / kPageSize];
    if (!page) page = m_ownedPages.emplace_back(std::make_unique<Page>()).get();
    (*page)[character % kPageSize] = advance + 1;
    return advance;
}
