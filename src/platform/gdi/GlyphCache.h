#pragma once

#include "platform/gdi/Typeface.h"
#include "platform/kernel/Utf16.h"

#include <array>
#include <atomic>
#include <mutex>
#include <span>
#include <unordered_map>

/// Remembers what the typeface said about one font. Safe from any thread; a width that is known
/// takes no lock.
class GlyphCache {
public:
    explicit GlyphCache(const FontDescription& font) : m_font(font) {}

    const TEXTMETRIC& GetMetrics();
    std::shared_ptr<const Glyph> GetGlyph(char32_t character);
    /// The glyphs of all of `characters`. Those that are new are rendered at once, so that a line of them
    /// takes the time of a few.
    std::vector<std::shared_ptr<const Glyph>> GetGlyphs(std::span<const char32_t> characters);

    int GetAdvance(char32_t character)
    {
        if (character >= kFirstIdeograph && character <= kLastIdeograph) character = kFirstIdeograph;
        if (character < kPageCount * kPageSize) {
            if (const Page* page = m_pages[character / kPageSize].load(std::memory_order_acquire)) {
                const int stored = (*page)[character % kPageSize].load(std::memory_order_relaxed);
                if (stored != 0) return stored - 1;
            }
        }
        return Measure(character);
    }

    /// Calls `visit` with each character of a text, the offset of its first code unit and its width,
    /// until it returns false.
    template <typename Visit>
    void ForEachCharacter(std::u16string_view text, const Visit& visit)
    {
        for (size_t offset = 0; offset < text.size();) {
            const auto [decoded, length] = DecodeUtf16(text.substr(offset));
            const char32_t character = decoded == U'\t' || decoded == U'\u00A0' ? U' ' : decoded;
            if (!visit(character, static_cast<int>(offset), GetAdvance(character))) return;
            offset += length;
        }
    }

private:
    /// These are all of one width.
    static constexpr char32_t kFirstIdeograph = 0x4E00;
    static constexpr char32_t kLastIdeograph = 0x9FBF;

    static constexpr size_t kPageSize = 256;
    static constexpr size_t kPageCount = 256;

    /// Each width plus one; 0 stands for one not yet measured.
    using Page = std::array<std::atomic<uint16_t>, kPageSize>;

    int Measure(char32_t character);
    /// Under the lock, before glyphs are added: forgets every glyph when they have grown too many.
    void MakeRoom();
    void Keep(std::shared_ptr<const Glyph>& slot, Glyph glyph);

    const FontDescription m_font;
    std::once_flag m_metricsRead;
    TEXTMETRIC m_metrics;
    std::array<std::atomic<Page*>, kPageCount> m_pages{};

    std::mutex m_mutex;
    std::vector<std::unique_ptr<Page>> m_ownedPages;
    std::unordered_map<char32_t, int> m_rareAdvances; ///< Of the characters beyond the pages.
    std::unordered_map<char32_t, std::shared_ptr<const Glyph>> m_glyphs;
    size_t m_glyphBytes = 0;
};
