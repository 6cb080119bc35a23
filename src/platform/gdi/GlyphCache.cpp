/*
 * Keeps the metrics, widths and rendered glyphs of one font, asking Typeface only for what is not
 * yet known. Glyphs live in a map under m_mutex, which is emptied as a whole once it has grown too
 * large. Widths go into pages that GetAdvance reads without the lock, calling Measure when it
 * finds none.
 */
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
    // Must come before the slot is taken, since clearing the map would leave the reference
    // dangling.
    MakeRoom();
    std::shared_ptr<const Glyph>& glyph = m_glyphs[character];
    if (!glyph) Keep(glyph, IsInvisible(character) ? Glyph{} : Typeface::Render(m_font, character));
    return glyph;
}

std::vector<std::shared_ptr<const Glyph>> GlyphCache::GetGlyphs(std::span<const char32_t> characters)
{
    std::vector<std::shared_ptr<const Glyph>> glyphs(characters.size());
    std::vector<char32_t> missing;
    {
        const std::scoped_lock lock(m_mutex);
        for (size_t item = 0; item < characters.size(); ++item) {
            const char32_t character = characters[item];
            // Looks up without inserting, so that no empty slot is left behind while the lock is
            // released.
            if (const auto known = m_glyphs.find(character); known != m_glyphs.end())
                glyphs[item] = known->second;
            else if (!IsInvisible(character) && std::ranges::find(missing, character) == missing.end())
                missing.push_back(character);
        }
    }
    if (std::ranges::find(glyphs, nullptr) == glyphs.end()) return glyphs;

    // Rendered without the lock, so that other threads go on drawing what is known.
    std::vector<Glyph> rendered(missing.size());
    Typeface::RenderAll(m_font, missing, rendered);

    const std::scoped_lock lock(m_mutex);
    MakeRoom();
    for (size_t item = 0; item < missing.size(); ++item) {
        std::shared_ptr<const Glyph>& slot = m_glyphs[missing[item]];
        // Another thread may have rendered the same character meanwhile; its glyph then stays and
        // is not counted twice.
        if (!slot) Keep(slot, std::move(rendered[item]));
    }
    for (size_t item = 0; item < characters.size(); ++item) {
        if (glyphs[item]) continue;
        std::shared_ptr<const Glyph>& slot = m_glyphs[characters[item]];
        if (!slot) Keep(slot, {}); // An invisible one.
        glyphs[item] = slot;
    }
    return glyphs;
}

void GlyphCache::MakeRoom()
{
    if (m_glyphBytes <= kMaxGlyphBytes) return;
    // Glyphs already handed out live on through their shared pointers.
    m_glyphs.clear();
    m_glyphBytes = 0;
}

void GlyphCache::Keep(std::shared_ptr<const Glyph>& slot, Glyph glyph)
{
    // The size of the structure counts too, so that glyphs without coverage also use up room.
    m_glyphBytes += sizeof(Glyph) + glyph.coverage.size();
    slot = std::make_shared<const Glyph>(std::move(glyph));
}

int GlyphCache::Measure(char32_t character)
{
    const std::scoped_lock lock(m_mutex);
    // Beyond the 256 * 256 = 65,536 characters of the pages. IsInvisible is not asked here, as its
    // ranges all end below that.
    if (character >= kPageCount * kPageSize) {
        const auto [entry, isNew] = m_rareAdvances.try_emplace(character);
        if (isNew) entry->second = Typeface::GetAdvance(m_font, character);
        return entry->second;
    }

    const int advance = IsInvisible(character) ? 0 : Typeface::GetAdvance(m_font, character);
    std::atomic<Page*>& page = m_pages[character / kPageSize];
    // Pages are made under the lock, so no two threads make the same one. They are never freed
    // while the cache lives, because readers hold plain pointers to them.
    if (!page) page = m_ownedPages.emplace_back(std::make_unique<Page>()).get();
    (*page)[character % kPageSize] = advance + 1;
    return advance;
}
