#include "ui/image/SlideEffect.h"

#include "layout/Container.h"
#include "platform/gdi/Shapes.h"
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
        effect.Run();
        m_effect = nullptr;
        return std::exchange(m_frames, {});
    }

    void Paint(HDC) override
    {
        if (!m_effect) return;
        MemoryDC dc({7, 8});
        m_effect->DrawStep(&dc);
        m_frames.push_back(ToSketch(dc.GetBitmap()));
    }

private:
    ZQCSlideEffect* m_effect = nullptr;
    std::vector<Sketch> m_frames;
};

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
    ColoredPage red{RECT::At(0, 1, 7, 7), kRed};
    ColoredPage blue{RECT::At(0, 1, 7, 7), kBlue};
};

} // namespace

TEST_F(SlideEffectTest, PagesSlideInThreeFrames)
{
    ZQCSlideEffect forward(&red, &blue, SlideKind::Left);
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
    EXPECT_THAT(RowOfEachFrame(out, 4), ElementsAre("WRRRRRW", "WWRRRWW", "WWWRWWW"));

    ZQCSlideEffect in(nullptr, &blue, SlideKind::Zoom);
    in.SetZoomSize(1, 1);
    EXPECT_THAT(RowOfEachFrame(in, 2), ElementsAre(".......", ".BBBBB.", "BBBBBBB"));
}
