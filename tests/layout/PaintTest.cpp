/*
 * Checks what reaches the screen, mostly by reading single pixels after Show(). Children are
 * narrow and pixels are read at x = 100, so a colour found there is a block's background and not a
 * box. The snapshot test paints into a bitmap of its own instead.
 */
#include "LayoutTest.h"

namespace {

using PaintTest = LayoutTest;

constexpr COLORREF kRed = WebColor(0xFF0000);

TEST_F(PaintTest, PaintsAndHitsOnlyWhatIsInView)
{
    ZQCBlock& block = AddBlock(frame);
    std::vector<Box*> rows;
    while (rows.size() < 100)
        rows.push_back(&AddBox(block, 100, 90));
    frame.FinishCalc();
    // Rows are 90 high and 10 apart, so row n starts near 100 * n. The view shows about 5050 to
    // 5350, which touches rows 50 to 53; a tap at 100 lands near 5150, in row 51.
    frame.Scroll(-5050);
    Show();

    std::vector<int> painted;
    for (int row = 0; row < Count(rows); ++row) {
        if (rows[row]->painted > 0) painted.push_back(row);
    }
    EXPECT_THAT(painted, testing::ElementsAre(50, 51, 52, 53));
    ASSERT_TRUE(display.Tap({50, 100}).Run());
    EXPECT_EQ(rows[51]->clicked, 1);
}

TEST_F(PaintTest, TheInsideOfACollapsedBlockDoesNotPaintOverWhatFollows)
{
    ZQCBlock& collapsed = AddBlock(frame);
    collapsed.m_fCollapsible = true;
    collapsed.m_nSpacing = 0;
    AddBox(collapsed, 10, 10);
    ZQCBlock& inner = AddBlock(collapsed);
    inner.m_crBack = kRed;
    AddBox(inner, 10, 100);
    Show();

    const int bottom = collapsed.GetAbsRect().bottom;
    // The inner block is taller than the collapsed one shows, so red must reach the last line and
    // stop there.
    EXPECT_EQ(display.Pixel({100, bottom - 1}), kRed);
    EXPECT_NE(display.Pixel({100, bottom}), kRed);
}

TEST_F(PaintTest, ASnapshotPutsTheFrameAtTheOrigin)
{
    frame.Move(0, 40, 240, 280);
    frame.m_fDrawBackground = true;
    frame.m_crBack = kWhite;
    ZQCBlock& block = AddBlock(frame);
    block.m_crBack = kRed;
    AddBox(block, 10, 1000);

    MemoryDC snapshot({240, 320});
    frame.PaintContent(&snapshot, 0, -40);
    const Bitmap& pixels = snapshot.GetBitmap();
    EXPECT_EQ(pixels.GetPixel(100, 6), kWhite);
    EXPECT_EQ(pixels.GetPixel(100, 7), kRed);
    EXPECT_EQ(pixels.GetPixel(100, 279), kRed);
    EXPECT_EQ(pixels.GetPixel(100, 280), kBlack);
}

TEST_F(PaintTest, AHeaderShowsItsFocusAndLeavesItsTextsColour)
{
    const Section section = AddSection(frame, true);
    Show();
    const RECT rect = section.header.GetAbsRect();
    EXPECT_EQ(display.Pixel({100, rect.top + 2}), WebColor(0xC3DAEA));
    frame.SetFocusIndex(0);
    Show();
    EXPECT_EQ(display.Pixel({100, rect.top + 2}), WebColor(0x37609D));
    // The focus colour must not be written into the child, or it would remain after the focus
    // moves on.
    EXPECT_EQ(static_cast<ZQCCtrlTextEx*>(section.header.GetChild(0))->m_crText, kNoColor);
}

} // namespace
