/*
 * Runs slide and zoom effects between plainly coloured pages and checks the frames as rows of
 * letters. A test hands an effect to the stage, whose Play runs it; meanwhile the stage's Paint
 * has the effect draw its current step into a bitmap and keeps that as a sketch. The tests then
 * compare one row of each frame, or the rectangle that one colour fills, with values worked out
 * from thirds of the way.
 */
#include "ui/image/SlideEffect.h"

#include "layout/Container.h"
#include "platform/gdi/Shapes.h"
#include "platform/window/Message.h"
#include "support/Sketch.h"
#include "support/UiTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class ColoredPage : public ZQCContainer {
public:
    ColoredPage(const RECT& rect, COLORREF color) : m_color(color) { SetRect(rect); }

    void PaintContent(HDC hdc, int shiftX, int shiftY) override
    {
        FillRect(hdc, GetItemRect().Offset(shiftX, shiftY), m_color);
    }

private:
    COLORREF m_color;
};

/// Keeps every frame that it is asked to paint while an effect runs.
class Stage : public TestPage {
public:
    std::vector<Sketch> Play(ZQCSlideEffect& effect)
    {
        m_effect = &effect;
        // The frames must be painted before Run returns: Paint keeps nothing once m_effect is null
        // again.
        effect.Run();
        m_effect = nullptr;
        // Leaves m_frames empty, so a second effect on the same stage starts without the frames of
        // the first.
        return std::exchange(m_frames, {});
    }

    SIZE frameSize{7, 8};
    std::function<void()> onFrame;

    void Paint(HDC) override
    {
        if (!m_effect) return;
        // Runs inside the effect's Run and before the frame is drawn, so a test can act in the
        // middle of the effect.
        if (onFrame) onFrame();
        MemoryDC dc(frameSize);
        m_effect->DrawStep(&dc);
        m_frames.push_back(ToSketch(dc.GetBitmap()));
    }

private:
    ZQCSlideEffect* m_effect = nullptr;
    std::vector<Sketch> m_frames;
};

/// The smallest rectangle that holds every letter `color` of a frame.
std::optional<RECT> BoundsOf(const Sketch& frame, char color)
{
    std::optional<RECT> bounds;
    for (int y = 0; y < Count(frame); ++y) {
        // A row without the letter yields npos, which becomes -1 here and is skipped below.
        const int first = static_cast<int>(frame[y].find(color));
        if (first < 0) continue;
        const int end = static_cast<int>(frame[y].rfind(color)) + 1;
        // Right and bottom are exclusive: a letter in columns 1 to 5 of rows 2 to 4 gives {1, 2,
        // 6, 5}.
        if (!bounds) bounds = RECT{first, y, end, y};
        bounds = RECT{std::min(bounds->left, first), bounds->top, std::max(bounds->right, end), y + 1};
    }
    return bounds;
}

class SlideEffectTest : public UiTest {
protected:
    std::vector<std::string> RowOfEachFrame(ZQCSlideEffect& effect, int row)
    {
        std::vector<std::string> rows;
        for (const Sketch& frame : stage.Play(effect))
            rows.push_back(frame[row]);
        return rows;
    }

    Stage& stage = Push(std::make_unique<Stage>());
    // The pages fill rows 1 to 7 of the eight-row frame and leave row 0 free.
    ColoredPage red{RECT::At(0, 1, 7, 7), kRed};
    ColoredPage blue{RECT::At(0, 1, 7, 7), kBlue};
};

} // namespace

TEST_F(SlideEffectTest, PagesSlideInThreeFrames)
{
    ZQCSlideEffect forward(&red, &blue, SlideKind::Left);
    // A third of 7 columns is rounded down, so the pages have moved by 2, 4 and 7 columns.
    EXPECT_THAT(RowOfEachFrame(forward, 7), ElementsAre("RRRRRBB", "RRRBBBB", "BBBBBBB"));

    ZQCSlideEffect back(&red, nullptr, SlideKind::Right);
    EXPECT_THAT(RowOfEachFrame(back, 1), ElementsAre("..RRRRR", "....RRR", "......."));
}

TEST_F(SlideEffectTest, PagesZoomOverTheBackground)
{
    ColoredPage white({0, 0, 7, 8}, kWhite);
    ZQCSlideEffect out(&red, nullptr, SlideKind::Zoom);
    out.SetZoomSize(1, 1);
    out.SnapshotPage(white);
    // Row 4 is the middle of the page. Its width goes from 7 to 1 in three steps of 2, so the last
    // frame still shows one column.
    EXPECT_THAT(RowOfEachFrame(out, 4), ElementsAre("WRRRRRW", "WWRRRWW", "WWWRWWW"));

    ZQCSlideEffect in(nullptr, &blue, SlideKind::Zoom);
    in.SetZoomSize(1, 1);
    // The page grows through 3, 5 and 7 rows around row 4, so row 2 is still blank in the first
    // frame.
    EXPECT_THAT(RowOfEachFrame(in, 2), ElementsAre(".......", ".BBBBB.", "BBBBBBB"));
}

TEST_F(SlideEffectTest, AScreenWidePageMovesAndShrinksByThirds)
{
    stage.frameSize = {240, 300};
    ColoredPage wideRed(RECT::At(0, 0, 240, 300), kRed);
    ColoredPage wideBlue(RECT::At(0, 0, 240, 300), kBlue);

    ZQCSlideEffect slide(&wideRed, &wideBlue, SlideKind::Left);
    std::vector<std::optional<RECT>> outgoing;
    for (const Sketch& frame : stage.Play(slide))
        outgoing.push_back(BoundsOf(frame, 'R'));
    EXPECT_THAT(outgoing, ElementsAre(RECT{0, 0, 160, 300}, RECT{0, 0, 80, 300}, std::nullopt));

    ZQCSlideEffect zoom(&wideRed, nullptr, SlideKind::Zoom);
    zoom.SetZoomSize(80, 100);
    std::vector<std::optional<RECT>> shrinking;
    for (const Sketch& frame : stage.Play(zoom))
        shrinking.push_back(BoundsOf(frame, 'R'));
    // The size loses thirds of 160 by 200, rounded down: 240 - 53.3 gives 186. The page stays
    // centred, so its left edge is (240 - 186) / 2 = 27.
    EXPECT_THAT(shrinking, ElementsAre(RECT::At(27, 33, 186, 233), RECT::At(53, 67, 133, 166),
                                       RECT::At(80, 100, 80, 100)));
}

TEST_F(SlideEffectTest, KeysPressedWhileItRunsAreDropped)
{
    int keys = 0;
    stage.hook = [&](UINT message, WPARAM, LPARAM) { return message == WM_KEYDOWN && ++keys; };
    stage.onFrame = [] { PostMessage(ZQCWindowMgr::GetMainWindow(), WM_KEYDOWN, VK_DOWN); };
    ZQCSlideEffect slide(&red, &blue, SlideKind::Left);
    EXPECT_EQ(stage.Play(slide).size(), 3);

    stage.onFrame = nullptr;
    display.Key(VK_UP).Run();
    // Three keys were posted, one for each frame, yet only the one pressed after the run is
    // counted.
    EXPECT_EQ(keys, 1);
}
