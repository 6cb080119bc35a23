/*
 * Checks the shape, bar, band and text helpers by drawing into a small MemoryDC and reading its
 * bitmap back. Exact shapes are compared as letter sketches, where "." is a pixel left black,
 * single colours by GetPixel, and text through the record that the bitmap keeps.
 */
#include "ui/Drawing.h"

#include "support/Sketch.h"
#include "support/TestDevice.h"

#include <gtest/gtest.h>

TEST(Drawing, ArrowsAndThePlusBoxAreBuiltFromLines)
{
    const TestDevice device;
    MemoryDC dc({15, 6});
    DrawArrow(&dc, {0, 0, 5, 6}, 6, kRed, ArrowDirection::Left);
    DrawArrow(&dc, {5, 0, 10, 6}, 6, kRed, ArrowDirection::Right);
    DrawPlusBox(&dc, {10, 0, 15, 5}, kBlue, kWhite);
    // The ends come in reverse order. Pixels 11 to 13 turn red, so the lower end is included and
    // the higher one, 14, is not.
    FillLine(&dc, 14, 5, 11, 5, kRed, 1);
    // A slanting line draws nothing, so the sketch has no white in its top left corner.
    FillLine(&dc, 0, 0, 15, 6, kWhite, 1);

    EXPECT_EQ(ToSketch(dc.GetBitmap()), (Sketch{
                                            "...R..R...WWWWW",
                                            "..RR..RR..WWBWW",
                                            ".RRR..RRR.WBBBW",
                                            ".RRR..RRR.WWBWW",
                                            "..RR..RR..WWWWW",
                                            "...R..R....RRR.",
                                        }));
}

TEST(Drawing, WithoutASkinTheProgressBarIsPlain)
{
    const TestDevice device;
    for (const auto& [percent, row] : {std::pair{0, ".WWWWWWWW."}, {50, ".?????WWW."}, {150, ".????????."}}) {
        MemoryDC dc({10, 5});
        DrawProgressBar(&dc, {0, 0, 10, 5}, percent, ProgressStyle::Page, ProgressTone::Warm);
        EXPECT_EQ(ToSketch(dc.GetBitmap())[2], row);
    }
}

TEST(Drawing, TheSearchBandEndsInAnEdgeAndAShadowInsideItsRect)
{
    const TestDevice device;
    MemoryDC dc({8, 8});
    // The right and bottom of the rect, 7, are exclusive: row 5 is the edge, row 6 the shadow, and
    // row and column 7 stay black.
    DrawSearchBand(&dc, {1, 1, 7, 7});
    const Bitmap& bitmap = dc.GetBitmap();
    EXPECT_EQ(bitmap.GetPixel(1, 1), WebColor(0xDBECFF));
    EXPECT_NE(bitmap.GetPixel(1, 4), bitmap.GetPixel(1, 1)) << "a gradient";
    EXPECT_EQ(bitmap.GetPixel(6, 5), WebColor(0x6A92C5));
    EXPECT_EQ(bitmap.GetPixel(6, 6), WebColor(0xB3B3B3));
    EXPECT_EQ(ToSketch(bitmap)[0], "........");
    EXPECT_EQ(ToSketch(bitmap)[7], "........");
    for (const int y : {1, 4, 5, 6}) {
        EXPECT_EQ(bitmap.GetPixel(0, y), kBlack) << y;
        EXPECT_EQ(bitmap.GetPixel(7, y), kBlack) << y;
    }
}

TEST(Drawing, TextThatIsTooWideEndsInAnEllipsis)
{
    TextRecord::Enable();
    // Five characters of height 10 take 50 units, so 49 keeps three and the ellipsis. A width too
    // small even for that still shows the ellipsis, a negative one nothing.
    const std::pair<int, std::u16string> cases[] = {
        {50, u"塔诺浏览器"}, {49, u"塔诺浏…"}, {1, u"…"}, {-30, u""}};
    for (const auto& [width, expected] : cases) {
        MemoryDC dc({100, 20});
        SelectFont(&dc, Font::Get({.height = 10}));
        // With the left edge at 40, a limit measured from 0 would let the text pass uncut at 49.
        DrawTextEllipsis(&dc, u"塔诺浏览器", RECT::At(40, 0, width, 20), DT_LEFT);
        const std::vector<VisibleText> texts = dc.GetBitmap().Texts().GetVisible();
        EXPECT_EQ(texts.empty() ? u"" : texts[0].text, expected) << width;
    }
}

TEST(Drawing, CountsTheCharactersThatFit)
{
    // Character i runs from positions[i] to positions[i + 1], so five entries describe four
    // characters. With 24 units from index 0, the first two characters end at 10 and the third
    // would end at 25, which gives 2. Character 1 has no width and fits even into 0.
    const std::array positions{0, 10, 10, 25, 30};
    EXPECT_EQ(CountCharsInWidth(positions, 0, 4, 24), 2);
    EXPECT_EQ(CountCharsInWidth(positions, 0, 4, 0), 0);
    EXPECT_EQ(CountCharsInWidth(positions, 1, 4, 0), 1);
    EXPECT_EQ(CountCharsInWidth(positions, 1, 3, 99), 2);
    // An end index of 9 is cut to the last character, which leaves 2 and 3.
    EXPECT_EQ(CountCharsInWidth(positions, 2, 9, 99), 2);
    EXPECT_EQ(CountCharsInWidth(positions, 4, 4, 99), 0);
}
