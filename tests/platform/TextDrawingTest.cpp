/*
 * Checks text from the font file up to the screen: measuring, rendering glyphs, aligning and
 * styling, and the record of which texts are visible in a bitmap. Glyphs are compared with
 * FreeType's own output or with the same glyph rendered alone, and drawn text is judged by the
 * pixels it leaves on black. The record tests treat texts as rectangles that later drawing can
 * trim, move or remove. Several tests use many threads at once, because measuring and rendering
 * share fonts between threads.
 */
#include "platform/gdi/Blit.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/Typeface.h"
#include "support/Sketch.h"

#include <thread>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

namespace {

/// The rectangle around the pixels that are not black.
RECT InkOf(const Bitmap& bitmap)
{
    // Starts empty and grows by one pixel at a time. It stays empty if nothing was drawn, so
    // callers that need ink have to check for it.
    RECT ink;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (bitmap.GetPixel(x, y) != kBlack) ink = ink.Union(RECT::At(x, y, 1, 1));
        }
    }
    return ink;
}

Bitmap Drawn(std::u16string_view text, const FontDescription& font, UINT format = DT_LEFT)
{
    // The text rectangle leaves a margin of 10 pixels on every side, so ink that escapes clipping
    // is still inside the bitmap and can be seen.
    MemoryDC dc({100, 60});
    const FontScope scope(&dc, Font::Get(font), kWhite);
    DrawText(&dc, text, {10, 10, 90, 50}, format);
    return dc.GetBitmap();
}

class TextRecordTest : public testing::Test {
protected:
    TextRecordTest()
    {
        // Members are built before the constructor's body, so dc already exists when recording is
        // switched on.
        TextRecord::Enable();
        SelectFont(&dc, Font::Get({.height = 12}));
    }

    std::vector<VisibleText> Visible() const { return dc.GetBitmap().Texts().GetVisible(); }

    MemoryDC dc{{100, 100}};
};

} // namespace

TEST(Font, MeasuresByCharacterAndNeverSplitsASurrogatePair)
{
    ASSERT_EQ(CheckFonts(), std::nullopt);
    const Font& font = *Font::Get({.height = 20});
    // Three full-width characters take 20 pixels each, while the line break and the zero-width
    // space add nothing.
    EXPECT_EQ(font.GetWidth(u"塔诺，\r\n\u200B"), 60);
    EXPECT_EQ(font.GetWidth(u"\t"), font.GetWidth(u" "));

    const std::u16string_view text = u"塔😀诺";
    const int face = font.GetWidth(u"😀");
    // There is one position for each UTF-16 unit plus the end. The second half of the surrogate
    // pair is placed after the whole face, at the same position as the next character.
    EXPECT_THAT(font.GetPositions(text), ElementsAre(0, 20, 20 + face, 20 + face, 40 + face));
    EXPECT_EQ(font.CountFitting(text, 19), 0);
    // One pixel short of the face, only the first character fits. With that pixel the count jumps
    // from 1 to 3, since both halves of the pair count together.
    EXPECT_EQ(font.CountFitting(text, 19 + face), 1);
    EXPECT_EQ(font.CountFitting(text, 20 + face), 3);
    // Cutting the text inside the pair leaves a lone half, which still takes up some width.
    EXPECT_GT(font.GetWidth(text.substr(0, 2)), 20);
}

TEST(Font, ThreadsMeasureAndDrawAtOnce)
{
    std::array<Sketch, 4> results;
    {
        // Leaving the block joins the threads, so every result is complete before it is compared.
        // Each thread writes only to its own element.
        std::vector<std::jthread> threads;
        for (Sketch& result : results)
            threads.emplace_back([&result] { result = ToSketch(Drawn(u"塔诺 Tarno", {.height = 13})); });
    }
    EXPECT_THAT(results, testing::Each(ToSketch(Drawn(u"塔诺 Tarno", {.height = 13}))));
}

// Helpers render a batch side by side with the caller: each glyph as it is alone, also one that only another
// font has, and also while other threads draw. The later sizes find the helpers ready.
TEST(Typeface, HelpersRenderEachGlyphAsItIsAlone)
{
    const Typeface::Helpers helpers;
    const std::u32string characters = U"清晨的山路还带着露水，我们沿着溪流 Tarno 塔诺\U0001F600";
    for (int height = 12; height <= 20; height += 4) {
        // Sizes 12, 16 and 20 are tried, the last two in bold, so that a batch cannot be served
        // from glyphs rendered for an earlier size.
        const FontDescription font{.height = height, .bold = height > 12};
        std::array<std::vector<Glyph>, 3> batches;
        {
            std::vector<std::jthread> threads;
            for (std::vector<Glyph>& glyphs : batches) {
                threads.emplace_back([&glyphs, &characters, &font] {
                    // RenderAll fills a range it is given, so there must be one glyph for each
                    // character beforehand.
                    glyphs.resize(characters.size());
                    Typeface::RenderAll(font, characters, glyphs);
                });
            }
        }
        for (const std::vector<Glyph>& glyphs : batches) {
            for (size_t item = 0; item < characters.size(); ++item) {
                // Rendering alone happens after all threads have joined and gives the reference
                // for box and coverage alike.
                const Glyph alone = Typeface::Render(font, characters[item]);
                EXPECT_EQ(glyphs[item].box, alone.box) << height << ' ' << item;
                EXPECT_EQ(glyphs[item].coverage, alone.coverage) << height << ' ' << item;
            }
        }
    }
}

// The typeface reads its file in blocks of its own. FreeType, given the whole file, must see the same glyphs:
// characters from all over the font, far more than the blocks hold, and each twice.
TEST(Typeface, ReadsTheFontAsFreeTypeReadsItWhole)
{
    ASSERT_TRUE(Typeface::IsInstalled());
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    ASSERT_EQ(FT_New_Face(library, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0, &face), 0);

    constexpr FontDescription kFont{.height = 15};
    FT_Set_Pixel_Sizes(face, 0, kFont.height);
    for (int round = 0; round < 2; ++round) {
        // The steps are wider among the CJK ideographs, from 0x4E00 on. Each round tries 755 code
        // points, and those the font lacks are skipped.
        for (char32_t character = U'!'; character < U'\x9FA5'; character += character < 0x4E00 ? 37 : 97) {
            const FT_UInt index = FT_Get_Char_Index(face, character);
            if (index == 0) continue;
            SCOPED_TRACE(static_cast<uint32_t>(character));

            FT_Fixed advance = 0;
            // The unscaled advance is in font units, so it is scaled here by 15 / units_per_EM and
            // rounded. In a font of 2048 units per em, an advance of 2048 gives 15 pixels.
            ASSERT_EQ(FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance), 0);
            EXPECT_EQ(Typeface::GetAdvance(kFont, character),
                      std::lround(advance * 15.0 / face->units_per_EM));

            // Light hinting without embedded bitmaps has to match what Typeface does, or the boxes
            // would differ by a pixel here and there.
            ASSERT_EQ(FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP), 0);
            ASSERT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT), 0);
            const FT_Bitmap& expected = face->glyph->bitmap;
            const Glyph glyph = Typeface::Render(kFont, character);
            // FreeType measures bitmap_top upwards from the baseline, while RECT grows downwards,
            // hence the minus sign.
            ASSERT_EQ(glyph.box, RECT::At(face->glyph->bitmap_left, -face->glyph->bitmap_top,
                                          static_cast<int>(expected.width), static_cast<int>(expected.rows)));
            for (int y = 0; y < glyph.box.Height(); ++y) {
                for (int x = 0; x < glyph.box.Width(); ++x) {
                    // Only inked or not is compared, because the coverage values themselves may
                    // differ. FreeType's rows are pitch bytes apart, which need not equal the
                    // width.
                    const bool isInked = expected.buffer[y * expected.pitch + x] != 0;
                    ASSERT_EQ(glyph.coverage[y * glyph.box.Width() + x] != 0, isInked) << x << ',' << y;
                }
            }
        }
    }
    // The face belongs to the library and has to be released first.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

TEST(TextDrawing, AlignsWithinItsRectangleAndIsClippedToIt)
{
    const FontDescription font{.height = 20};
    const RECT plain = InkOf(Drawn(u"国", font));
    // The rectangle is 40 rows high, so this is the free height around one line.
    const int room = 40 - Font::Get(font)->GetMetrics().tmHeight;
    // Guards the comparisons below, which would also hold if nothing had been drawn.
    EXPECT_GT(plain.Width(), 14);
    // The rectangle is 80 wide and the character 20, which leaves 60: centring moves it by 30,
    // right alignment by 60.
    EXPECT_EQ(InkOf(Drawn(u"国", font, DT_CENTER | DT_VCENTER)), plain.Offset(30, room / 2));
    EXPECT_EQ(InkOf(Drawn(u"国", font, DT_RIGHT | DT_BOTTOM)), plain.Offset(60, room));

    const RECT overflowing = InkOf(Drawn(u"■■■", {.height = 90}, DT_CENTER | DT_VCENTER));
    // The union equals the rectangle only if no ink lies outside it.
    EXPECT_EQ(overflowing.Union({10, 10, 90, 50}), (RECT{10, 10, 90, 50}));
}

TEST(TextDrawing, EachStyleShows)
{
    const auto whiteOf = [](const Bitmap& bitmap) {
        return std::ranges::count(bitmap.Pixels(), ToPixel(kWhite));
    };
    // Grey antialiasing gives red and blue the same value. ClearType covers the stripes of a pixel
    // separately, so at edges the two differ.
    const auto isTinted = [](Pixel pixel) { return GetRValue(ToColor(pixel)) != GetBValue(ToColor(pixel)); };
    const Bitmap plain = Drawn(u"国", {.height = 20});
    const Bitmap striped = Drawn(u"国", {.height = 20, .quality = FontQuality::ClearType});

    EXPECT_GT(whiteOf(Drawn(u"国", {.height = 20, .bold = true})), whiteOf(plain));
    // The underline adds one row across the character's width of 20 and does not run through its
    // ink.
    EXPECT_EQ(whiteOf(Drawn(u"国", {.height = 20, .underline = true})), whiteOf(plain) + 20);
    EXPECT_TRUE(std::ranges::none_of(plain.Pixels(), isTinted));
    EXPECT_TRUE(std::ranges::any_of(striped.Pixels(), isTinted));
}

TEST_F(TextRecordTest, ATextIsOneEntryUntilItIsPaintedOver)
{
    // The same text is drawn twice, each time clipped to one side of x = 20, and must end up as
    // one entry spanning both parts.
    for (const RECT& half : {RECT{0, 0, 20, 100}, RECT{20, 0, 100, 100}}) {
        const ClipScope clip(&dc, half);
        ExtTextOut(&dc, 10, 10, u"塔诺");
    }
    // Neither a half-transparent blend nor an image made up of the transparent colour hides the
    // text, so the entry stays whole.
    BlendRect(&dc, {0, 0, 100, 100}, kBlack, 128);
    TransparentImage(&dc, {0, 0, 100, 100}, FromSketch({"M"}), {0, 0, 1, 1}, kMagenta);
    EXPECT_THAT(Visible(), ElementsAre(FieldsAre(RECT{10, 10, 34, 24}, u"塔诺")));

    // The fill ends at x = 22, so the entry's left edge moves from 10 to 22 while its text stays
    // complete.
    FillRect(&dc, {0, 0, 22, 100}, kWhite);
    EXPECT_THAT(Visible(), ElementsAre(FieldsAre(RECT{22, 10, 34, 24}, u"塔诺")));

    // Rows 22 and 23 of the text remain uncovered, but so thin a strip no longer counts as
    // visible.
    TransparentImage(&dc, {0, 0, 100, 22}, FromSketch({"R"}), {0, 0, 1, 1}, kMagenta);
    EXPECT_THAT(Visible(), IsEmpty());
}

TEST_F(TextRecordTest, TextsMoveWithBlitsAndReplaceThoseBeneath)
{
    ExtTextOut(&dc, 0, 0, u"上");
    ExtTextOut(&dc, 0, 40, u"下");
    // Source and target overlap in the same bitmap. The lower text moves from row 40 to row 0 and
    // replaces the upper one, and its old place is overwritten by the empty rows from 80 on.
    BitBlt(&dc, {0, 0, 100, 60}, &dc, {0, 40});
    EXPECT_THAT(Visible(), ElementsAre(FieldsAre(RECT{0, 0, 12, 14}, u"下")));

    MemoryDC screen({50, 50});
    // Only 6 columns fit before the right edge at 50, so the entry is cut from 12 to 6 columns
    // wide.
    BitBlt(&screen, {44, 5, 50, 50}, &dc);
    EXPECT_THAT(screen.GetBitmap().Texts().GetVisible(), ElementsAre(FieldsAre(RECT{44, 5, 50, 19}, u"下")));
}
