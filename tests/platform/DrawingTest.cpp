/*
 * Checks region arithmetic, shapes and bitmap copies pixel by pixel. Drawing goes through a
 * DeviceContext or MemoryDC into a bitmap, which ToSketch turns into one string per row: a letter
 * for a pure colour, a dot for untouched ground and a question mark for a mixture. Rectangles
 * leave out their right and bottom edges throughout.
 */
#include "platform/gdi/Blit.h"
#include "platform/gdi/Shapes.h"
#include "support/Sketch.h"

#include <gtest/gtest.h>

TEST(Region, CombinesIntoRectanglesThatDoNotOverlap)
{
    Region region(RECT{0, 0, 10, 10});
    region.Subtract(RECT{3, 3, 6, 6});
    EXPECT_FALSE(region.Contains(4, 4));
    EXPECT_TRUE(region.Contains(6, 4));
    EXPECT_FALSE(region.Intersects({3, 3, 6, 6}));

    region.Unite(RECT{2, 2, 7, 7});
    EXPECT_EQ(region, Region(RECT{0, 0, 10, 10}));

    region.Offset(5, 0);
    // The region now spans x from 5 to 15 and meets this rectangle only at the edge x = 5, which
    // holds no pixel.
    region.Intersect(RECT{0, 0, 5, 10});
    EXPECT_TRUE(region.IsEmpty());
}

TEST(Region, HasOneFormHoweverItIsPutTogether)
{
    // The first two cuts stack into one hole from y = 2 to 5, so they must give one band and not
    // two. The third removes row 6 across the full width.
    Region cut(RECT{0, 0, 9, 9});
    cut.Subtract(RECT{3, 2, 6, 4});
    cut.Subtract(RECT{3, 4, 6, 5});
    cut.Subtract(RECT{-1, 6, 10, 7});
    const std::vector<RECT> bands = {{0, 0, 9, 2}, {0, 2, 3, 5}, {6, 2, 9, 5}, {0, 5, 9, 6}, {0, 7, 9, 9}};
    EXPECT_TRUE(std::ranges::equal(cut.Rects(), bands));

    Region joined;
    // Overlapping pieces in mixed order cover the same points, and equality demands the same
    // rectangles as well.
    for (const RECT& rect : {RECT{6, 0, 9, 6}, {0, 7, 9, 9}, {0, 0, 3, 6}, {3, 5, 6, 6}, {2, 0, 7, 2}})
        joined.Unite(rect);
    EXPECT_EQ(joined, cut);
}

TEST(DeviceContext, DrawsOnlyWhereBitmapRegionAndClipAllow)
{
    Bitmap bitmap({5, 3});
    Region visible(RECT{-9, -9, 99, 99});
    // This hole is in bitmap coordinates: pixel (2, 1) stays empty although the context's origin
    // is (1, 1).
    visible.Subtract(RECT{2, 1, 3, 2});
    DeviceContext dc(bitmap, {1, 1}, visible);
    {
        // Offsets add up, so the origin becomes (0, 1). The two clips intersect to columns 1 to 3,
        // and the fill starts at row 1.
        const OriginScope origin(&dc, -1, 0);
        const ClipScope outer(&dc, {1, 0, 50, 50});
        const ClipScope inner(&dc, {0, -5, 4, 50});
        FillRect(&dc, {-50, -50, 50, 50}, kRed);
    }
    // The scopes have restored the origin (1, 1) and lifted the clips, so this reaches the single
    // pixel (4, 0).
    FillRect(&dc, {3, -1, 50, 0}, kBlue);

    EXPECT_EQ(ToSketch(bitmap), (Sketch{"....B", ".R.R.", ".RRR."}));
}

TEST(Shapes, OutlinesStayWithinTheirRectangle)
{
    MemoryDC dc({9, 4});
    Rectangle(&dc, {0, 0, 4, 4}, {kRed, 1}, kBlue);
    // The pen is wider than this one-pixel rectangle, yet must not spill over.
    Rectangle(&dc, {4, 1, 5, 2}, {kRed, 3});
    DrawFocusRect(&dc, {5, 0, 9, 4});

    EXPECT_EQ(ToSketch(dc.GetBitmap()), (Sketch{"RRRR..W.W", "RBBRRW...", "RBBR....W", "RRRR.W.W."}));
}

TEST(Shapes, CurvesAndSlopesAreSmooth)
{
    MemoryDC dc({40, 20});
    RoundRect(&dc, {0, 0, 20, 20}, 12, kWhite);
    const POINT triangle[] = {{22, 0}, {32, 10}, {22, 19}};
    Polygon(&dc, triangle, {kRed, 1}, kBlue);

    const Sketch sketch = ToSketch(dc.GetBitmap());
    EXPECT_EQ(sketch[0].substr(0, 20), "...??WWWWWWWWWW??...");
    EXPECT_EQ(sketch[19].substr(0, 20), sketch[0].substr(0, 20));
    // From column 19: the white edge, two free columns, the red outline at 22, blue, then the
    // smoothed slope.
    EXPECT_EQ(sketch[8].substr(19, 14), "W..RBBBBBB???.");
}

TEST(Shapes, AGradientReachesBothColoursHoweverItIsClipped)
{
    MemoryDC dc({3, 4});
    {
        // Hides column 0, yet column 1 must be a mixture: colours follow the whole rectangle, not
        // its visible part.
        const ClipScope clip(&dc, {1, 0, 3, 1});
        GradientFill(&dc, {0, 0, 3, 1}, kRed, kBlue, GradientDirection::Horizontal);
    }
    GradientFill(&dc, {0, 1, 2, 4}, kRed, kBlue, GradientDirection::Vertical);

    EXPECT_EQ(ToSketch(dc.GetBitmap()), (Sketch{".?B", "RR.", "??.", "BB."}));
}

TEST(Blit, ScrollsWithinOneBitmapInEveryDirection)
{
    const Sketch start{"RBW", "BWR", "WRB"};
    const auto scrolled = [&](POINT by, const RECT& hidden = {}) {
        Bitmap bitmap = FromSketch(start);
        Region visible(bitmap.Bounds());
        visible.Subtract(hidden);
        DeviceContext dc(bitmap, {}, visible);
        // Source and target are one bitmap, so the order of copying matters: going downwards from
        // the top row would repeat that row all the way.
        BitBlt(&dc, bitmap.Bounds().Offset(by.x, by.y), &dc);
        return ToSketch(bitmap);
    };

    EXPECT_EQ(scrolled({0, 1}), (Sketch{"RBW", "RBW", "BWR"}));
    EXPECT_EQ(scrolled({0, -1}), (Sketch{"BWR", "WRB", "WRB"}));
    EXPECT_EQ(scrolled({1, 0}), (Sketch{"RRB", "BBW", "WWR"}));
    // The hidden pixel (1, 1) keeps its W but is still read, as the W in the middle of the last
    // row shows.
    EXPECT_EQ(scrolled({0, 1}, {1, 1, 2, 2}), (Sketch{"RBW", "RWW", "BWR"}));
}

TEST(Blit, StretchesWithoutTheKeyAndWithoutReadingBeyondTheSource)
{
    const Bitmap source = FromSketch({"RM", "MB"});
    Bitmap target = FromSketch({"WWWWWWWW", "WWWWWWWW", "WWWWWWWW"});
    DeviceContext dc(target);
    // Each source pixel becomes 2 by 2, and source (x, y) lands at (2x + 2, 2y). So R fills
    // columns 2 and 3 of rows 0 and 1, while B reaches row 2 and is cut off below.
    TransparentImage(&dc, {0, -2, 8, 4}, source, {-1, -1, 3, 2}, kMagenta);

    EXPECT_EQ(ToSketch(target), (Sketch{"WWRRWWWW", "WWRRWWWW", "WWWWBBWW"}));
}

TEST(Blit, MixesByAlpha)
{
    Bitmap source({3, 1});
    std::ranges::copy(std::array<Pixel, 3>{0x00FF0000, 0x80FF0000, 0xFFFF0000}, source.Row(0));
    Bitmap target = FromSketch({"BBB"});
    DeviceContext dc(target);
    AlphaBlit(&dc, target.Bounds(), source, source.Bounds());

    EXPECT_EQ(ToSketch(target), Sketch{"B?R"});
    EXPECT_EQ(target.GetPixel(1, 0), WebColor(0x80007E));
}
