#pragma once

#include "platform/gdi/Font.h"
#include "platform/kernel/Thread.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <span>
#include <string>
#include <utility>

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
/// Each of `characters` into the glyph of the same place. While Helpers live, they take part, unless another
/// thread is sharing them at the time.
void RenderAll(const FontDescription& font, std::span<const char32_t> characters, std::span<Glyph> glyphs);

/// While one lives, a thread or two with faces of their own stand ready to render, on cores that would be
/// idle. A line of new text then takes a fraction of the time. Start it once the display is open: a second
/// thread before that would slow the reading of the keyboard tables.
class Helpers {
public:
    Helpers();
    ~Helpers();
    Helpers(const Helpers&) = delete;
    Helpers& operator=(const Helpers&) = delete;

    static void Share(const FontDescription& font, std::span<const char32_t> characters,
                      std::span<Glyph> glyphs);

private:
    static constexpr int kMaxCount = 2;
    static constexpr size_t kLeastToShare = 4;

    /// The file of the typeface and the face in it.
    using FontSource = std::pair<std::string, int>;

    /// One call of RenderAll. Whoever takes a character renders it; `finished` and `helping` are under the
    /// lock.
    struct Batch {
        const FontDescription& font;
        std::span<const char32_t> characters;
        std::span<Glyph> glyphs;
        std::vector<char> lacking; ///< Set where a helper's face has no such character.
        std::atomic<size_t> next = 0;
        size_t finished = 0;
        int helping = 0;
    };

    void Offer(Batch& batch);
    /// Once every character has been rendered and no helper holds the batch any more.
    void Withdraw(Batch& batch, size_t rendered);
    void Help(const FontSource& main);

    std::mutex m_lock;
    std::condition_variable_any m_offered;
    std::condition_variable m_finished;
    Batch* m_batch = nullptr;
    std::array<Thread, kMaxCount> m_threads;
};

} // namespace Typeface
