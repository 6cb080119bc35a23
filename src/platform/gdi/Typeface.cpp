#include "platform/gdi/Typeface.h"

#include "platform/kernel/Descriptor.h"
#include "platform/kernel/Thread.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_LCD_FILTER_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include <fcntl.h>
#include <sched.h>

namespace {

/// Where Debian keeps the typeface. Trying it first spares start-up the reading of fontconfig's rules.
constexpr const char* kUsualFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kWanted = "WenQuanYi Micro Hei,sans-serif:lang=zh-cn";
constexpr char32_t kSampleIdeograph = U'塔';
constexpr int kWarmUpHeight = 16;

/// FreeType places outlines in sixty-fourths of a pixel.
constexpr int kSubpixels = 64;

template <auto Free>
struct Deleter {
    void operator()(auto* handle) const { Free(handle); }
};

template <typename Handle, auto Free>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Deleter<Free>>;

/// A font file that is read a glyph at a time. FreeType would map it, and one screen of ideographs is spread
/// widely enough to make megabytes of it resident.
///
/// FreeType reads a glyph's metrics two bytes at a time, from both metrics tables, and each glyph twice when
/// it hints it. So small reads go through a few blocks kept here, and a glyph costs about one call to the
/// host instead of ten.
class FontFile {
public:
    FontFile(FT_Library library, const std::string& path, int index)
        : m_file(open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        const off_t size = lseek(m_file.Get(), 0, SEEK_END);
        if (size <= 0) return;
        m_size = static_cast<FT_ULong>(size);
        m_stream.size = m_size;
        m_stream.descriptor.pointer = this;
        m_stream.read = Read;

        const FT_Open_Args source{.flags = FT_OPEN_STREAM, .stream = &m_stream};
        if (FT_Face face = nullptr; FT_Open_Face(library, &source, index, &face) == 0) m_face.reset(face);
    }

    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    /// Null for a file that cannot be read or has no outlines.
    FT_Face GetFace() const { return m_face && FT_IS_SCALABLE(m_face) ? m_face.get() : nullptr; }

private:
    static constexpr FT_ULong kBlockSize = 4096;
    static constexpr size_t kBlockCount = 32;

    /// Tables that FreeType keeps whole are read past the blocks.
    static constexpr FT_ULong kLargeRead = 2 * kBlockSize;

    struct Block {
        FT_ULong number = 0;
        FT_ULong length = 0; ///< Short at the end of the file; 0 for a block not read yet.
        uint64_t lastUse = 0;
        FT_Byte* bytes = nullptr;
    };

    static FT_ULong Read(FT_Stream stream, FT_ULong offset, FT_Byte* buffer, FT_ULong count)
    {
        // FreeType announces each seek with a count of 0.
        if (count == 0) return 0;
        return static_cast<FontFile*>(stream->descriptor.pointer)->ReadAt(offset, buffer, count);
    }

    FT_ULong ReadAt(FT_ULong offset, FT_Byte* buffer, FT_ULong count)
    {
        if (count >= kLargeRead) {
            return std::max<ssize_t>(pread(m_file.Get(), buffer, count, static_cast<off_t>(offset)), 0);
        }
        FT_ULong done = 0;
        while (done < count && offset + done < m_size) {
            const FT_ULong position = offset + done;
            const Block& block = GetBlock(position / kBlockSize);
            const FT_ULong within = position % kBlockSize;
            if (within >= block.length) break;
            const FT_ULong piece = std::min(count - done, block.length - within);
            std::copy_n(block.bytes + within, piece, buffer + done);
            done += piece;
        }
        return done;
    }

    const Block& GetBlock(FT_ULong number)
    {
        // Only the blocks that are used become resident.
        if (!m_bytes) m_bytes = std::make_unique_for_overwrite<FT_Byte[]>(kBlockCount * kBlockSize);
        Block* oldest = &m_blocks.front();
        for (Block& block : m_blocks) {
            if (block.length != 0 && block.number == number) {
                block.lastUse = ++m_uses;
                return block;
            }
            if (block.lastUse < oldest->lastUse) oldest = &block;
        }
        oldest->bytes = m_bytes.get() + (oldest - m_blocks.data()) * kBlockSize;
        const ssize_t length =
            pread(m_file.Get(), oldest->bytes, kBlockSize, static_cast<off_t>(number * kBlockSize));
        oldest->number = number;
        oldest->length = static_cast<FT_ULong>(std::max<ssize_t>(length, 0));
        oldest->lastUse = ++m_uses;
        return *oldest;
    }

    const Descriptor m_file;
    FT_ULong m_size = 0;
    FT_StreamRec m_stream{};
    std::array<Block, kBlockCount> m_blocks{};
    std::unique_ptr<FT_Byte[]> m_bytes;
    uint64_t m_uses = 0;
    Owned<FT_Face, FT_Done_Face> m_face;
};

struct FaceGlyph {
    FT_Face face = nullptr;
    FT_UInt index = 0; ///< 0 is the face's box for a missing character.
};

/// Font files opened with a FreeType of their own. FreeType lets one thread at a time use them: hold `mutex`.
class Faces {
public:
    /// The program's own, which also opens the host's other fonts for the characters that the typeface lacks.
    static Faces& Get()
    {
        static Faces faces;
        return faces;
    }

    /// The file and the face in it.
    using Source = std::pair<std::string, int>;

    Faces()
    {
        if (!StartFreeType()) return;
        // Whoever gives the program rules of their own has chosen its fonts.
        if (!std::getenv("FONTCONFIG_FILE")) m_main = Open({kUsualFile, 0});
        if (!m_main) m_main = OpenInstalled(kSampleIdeograph);
    }

    /// The typeface alone, without the host's other fonts.
    explicit Faces(const Source& main)
    {
        if (StartFreeType()) m_main = Open(main);
    }

    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;

    /// Null when no Chinese typeface is installed.
    FT_Face GetMain() const { return m_main; }

    std::optional<Source> GetMainSource() const
    {
        const auto main =
            std::ranges::find(m_open, m_main, [](const auto& open) { return open.second.GetFace(); });
        return main == m_open.end() || !m_main ? std::nullopt : std::optional(main->first);
    }

    /// With `othersToo` false, a character that the typeface lacks has no face.
    FaceGlyph Find(char32_t character, bool othersToo = true)
    {
        if (!m_main) return {};
        if (const FT_UInt index = FT_Get_Char_Index(m_main, character)) return {m_main, index};
        if (!othersToo) return {};
        if (FT_Face other = OpenInstalled(character)) return {other, FT_Get_Char_Index(other, character)};
        return {m_main, 0};
    }

    std::mutex mutex;

private:
    bool StartFreeType()
    {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) return false;
        m_library.reset(library);
        FT_Library_SetLcdFilter(library, FT_LCD_FILTER_DEFAULT);
        return true;
    }

    FT_Face Open(const Source& source)
    {
        return m_open.try_emplace(source, m_library.get(), source.first, source.second)
            .first->second.GetFace();
    }

    /// The most fitting of the host's fonts that has the character.
    FT_Face OpenInstalled(char32_t character)
    {
        if (!m_installed) ListInstalled();
        if (!m_installed) return nullptr;

        for (const FcPattern* font : std::span(m_installed->fonts, m_installed->nfont)) {
            FcCharSet* characters = nullptr;
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) != FcResultMatch) continue;
            if (!FcCharSetHasChar(characters, character)) continue;
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            if (FT_Face face = Open({reinterpret_cast<const char*>(file), index})) return face;
        }
        return nullptr;
    }

    void ListInstalled()
    {
        m_config.reset(FcInitLoadConfigAndFonts());
        const Owned<FcPattern, FcPatternDestroy> wanted(
            FcNameParse(reinterpret_cast<const FcChar8*>(kWanted)));
        FcConfigSubstitute(m_config.get(), wanted.get(), FcMatchPattern);
        FcDefaultSubstitute(wanted.get());
        FcResult result = FcResultNoMatch;
        m_installed.reset(FcFontSort(m_config.get(), wanted.get(), FcTrue, nullptr, &result));
    }

    Owned<FT_Library, FT_Done_FreeType> m_library;
    std::map<Source, FontFile> m_open;
    Owned<FcConfig, FcConfigDestroy> m_config;
    Owned<FcFontSet, FcFontSetDestroy> m_installed;
    FT_Face m_main = nullptr;
};

int ToPixels(FT_Face face, double fontUnits, const FontDescription& font)
{
    return static_cast<int>(std::lround(fontUnits * font.height / face->units_per_EM));
}

/// How much wider bold makes an upright stroke, in pixels. The typeface has no bold of its own.
double BoldStrength(const FontDescription& font)
{
    return font.bold ? std::max(0.6, font.height / 28.0) : 0;
}

/// Thin strokes look pale when coverage is mixed straight into the screen's colours; this deepens them.
uint8_t Deepen(uint8_t coverage)
{
    static const auto table = [] {
        constexpr double kGamma = 0.8;
        std::array<uint8_t, 256> deepened{};
        for (int i = 0; i < Count(deepened); ++i)
            deepened[i] = std::lround(255 * std::pow(i / 255.0, kGamma));
        return deepened;
    }();
    return table[coverage];
}

Glyph CopyGlyph(const FT_GlyphSlotRec& slot)
{
    const FT_Bitmap& bitmap = slot.bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);

    Glyph glyph;
    glyph.stripes = bitmap.pixel_mode == FT_PIXEL_MODE_LCD ? 3 : 1;
    glyph.box = RECT::At(slot.bitmap_left, -slot.bitmap_top, width / glyph.stripes, height);
    glyph.coverage.resize(static_cast<size_t>(width) * height);
    for (ptrdiff_t y = 0; y < height; ++y)
        std::ranges::transform(std::span(bitmap.buffer + y * bitmap.pitch, width),
                               glyph.coverage.begin() + y * width, Deepen);
    return glyph;
}

/// None when `othersToo` is false and the typeface lacks the character.
std::optional<Glyph> RenderWith(Faces& faces, const FontDescription& font, char32_t character,
                                bool othersToo = true)
{
    const std::scoped_lock lock(faces.mutex);
    const auto [face, index] = faces.Find(character, othersToo);
    if (!face) return std::nullopt;
    if (FT_Set_Pixel_Sizes(face, 0, font.height) != 0) return Glyph{};
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return Glyph{};

    if (font.bold) {
        // Level strokes grow less, or those of a dense ideograph would run together.
        const FT_Pos strength = std::lround(BoldStrength(font) * kSubpixels);
        FT_Outline_EmboldenXY(&face->glyph->outline, strength, strength / 3);
    }
    const FT_Render_Mode mode =
        font.quality == FontQuality::ClearType ? FT_RENDER_MODE_LCD : FT_RENDER_MODE_LIGHT;
    if (FT_Render_Glyph(face->glyph, mode) != 0) return Glyph{};
    return CopyGlyph(*face->glyph);
}

/// The cores that the program may run on, which may be fewer than the machine has.
int CountOwnCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) != 0) return 1;
    return CPU_COUNT(&cores);
}

/// Those that stand ready while the device runs, if any. Held while a batch is shared with them.
std::mutex g_helpersLock;
Typeface::Helpers* g_helpers = nullptr;

} // namespace

bool Typeface::IsInstalled()
{
    return Faces::Get().GetMain() != nullptr;
}

void Typeface::WarmUp()
{
    Render({.height = kWarmUpHeight}, kSampleIdeograph);
}

TEXTMETRIC Typeface::GetMetrics(const FontDescription& font)
{
    FT_Face face = Faces::Get().GetMain();
    if (!face) return {};

    const int ascent = ToPixels(face, face->ascender, font);
    const int descent = ToPixels(face, -face->descender, font);
    const int leading = ToPixels(face, face->height - face->ascender + face->descender, font);
    return {ascent, descent, ascent + descent, std::max(leading, 0)};
}

int Typeface::GetAdvance(const FontDescription& font, char32_t character)
{
    Faces& faces = Faces::Get();
    const std::scoped_lock lock(faces.mutex);
    const auto [face, index] = faces.Find(character);
    FT_Fixed advance = 0;
    if (!face || FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance) != 0 || advance == 0) return 0;

    // Ideographs have room around them to grow into, and stay on their grid when bold.
    const double growth = advance < face->units_per_EM ? BoldStrength(font) : 0;
    return ToPixels(face, static_cast<double>(advance) + growth * face->units_per_EM / font.height, font);
}

Glyph Typeface::Render(const FontDescription& font, char32_t character)
{
    return RenderWith(Faces::Get(), font, character).value_or(Glyph{});
}

void Typeface::RenderAll(const FontDescription& font, std::span<const char32_t> characters,
                         std::span<Glyph> glyphs)
{
    Helpers::Share(font, characters, glyphs);
}

Typeface::Helpers::Helpers()
{
    const std::optional<Faces::Source> main = Faces::Get().GetMainSource();
    if (!main) return;
    const int count = std::clamp(CountOwnCores() - 1, 0, kMaxCount);
    for (Thread& helper : std::span(m_threads).first(count))
        helper.Start([this, main = *main] { Help(main); });

    // Should another set be made meanwhile, the first stays the one that is used.
    const std::scoped_lock lock(g_helpersLock);
    if (!g_helpers) g_helpers = this;
}

Typeface::Helpers::~Helpers()
{
    {
        // No batch is shared once this is out of reach.
        const std::scoped_lock lock(g_helpersLock);
        if (g_helpers == this) g_helpers = nullptr;
    }
    for (Thread& helper : m_threads)
        helper.Stop();
}

void Typeface::Helpers::Share(const FontDescription& font, std::span<const char32_t> characters,
                              std::span<Glyph> glyphs)
{
    Batch batch{.font = font, .characters = characters, .glyphs = glyphs, .lacking = {}};
    batch.lacking.resize(characters.size());

    // Too few are not worth waking the helpers for.
    std::unique_lock helpersLock(g_helpersLock, std::defer_lock);
    Helpers* helpers = characters.size() >= kLeastToShare && helpersLock.try_lock() ? g_helpers : nullptr;
    if (helpers) helpers->Offer(batch);

    Faces& faces = Faces::Get();
    size_t rendered = 0;
    for (size_t item; (item = batch.next++) < characters.size(); ++rendered)
        glyphs[item] = RenderWith(faces, font, characters[item]).value_or(Glyph{});
    if (helpers) {
        helpers->Withdraw(batch, rendered);
        helpersLock.unlock();
    }

    // Those that the helpers' faces lack come from the host's other fonts, which only the program's own open.
    for (size_t item = 0; item < characters.size(); ++item) {
        if (batch.lacking[item]) glyphs[item] = RenderWith(faces, font, characters[item]).value_or(Glyph{});
    }
}

void Typeface::Helpers::Offer(Batch& batch)
{
    const std::scoped_lock lock(m_lock);
    m_batch = &batch;
    m_offered.notify_all();
}

void Typeface::Helpers::Withdraw(Batch& batch, size_t rendered)
{
    // No request to stop cuts this short: it lasts at most a glyph for each helper.
    std::unique_lock lock(m_lock);
    batch.finished += rendered;
    m_finished.wait(lock, [&] { return batch.finished == batch.characters.size() && batch.helping == 0; });
    m_batch = nullptr;
}

void Typeface::Helpers::Help(const FontSource& main)
{
    Faces faces(main);
    RenderWith(faces, {.height = kWarmUpHeight}, kSampleIdeograph);

    std::unique_lock lock(m_lock);
    const auto hasWork = [this] { return m_batch && m_batch->next < m_batch->characters.size(); };
    while (m_offered.wait(lock, CurrentStopToken(), hasWork)) {
        Batch& batch = *m_batch;
        ++batch.helping;
        lock.unlock();

        size_t rendered = 0;
        for (size_t item; (item = batch.next++) < batch.characters.size(); ++rendered) {
            std::optional<Glyph> glyph = RenderWith(faces, batch.font, batch.characters[item], false);
            if (glyph)
                batch.glyphs[item] = std::move(*glyph);
            else
                batch.lacking[item] = true;
        }

        lock.lock();
        batch.finished += rendered;
        --batch.helping;
        m_finished.notify_all();
    }
}
