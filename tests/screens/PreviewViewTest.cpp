/*
 * Checks the screen that shows cached pages as a row of cards and reports the chosen one. Three
 * frames in plain colours stand in for pages, so the pixel at a card's centre tells which page is
 * there. The test page's hook collects the index that WM_SHOW_CACHED_PAGE brings when a page is
 * chosen. The animation is observed by looking at the display before each paint of the main
 * window.
 */
#include "screens/pictures/PreviewView.h"

#include "layout/Frame.h"
#include "platform/window/Window.h"
#include "screens/MediaTest.h"
#include "ui/Messages.h"

namespace {

constexpr std::array kColors{WebColor(0xFF0000), WebColor(0x00FF00), WebColor(0x0000FF)};
constexpr COLORREF kHeading = WebColor(0xFFFF00);
constexpr POINT kLeftCard{40, 158};
constexpr POINT kMiddleCard{120, 158};
constexpr POINT kRightCard{200, 158};

/// A page of one colour with a band of another across its top.
class ColoredFrame : public ZQCFrame {
public:
    // A page of 240 by 270 is drawn at a third of its size as the middle card: 80 by 90, with a
    // band 10 high instead of 30.
    explicit ColoredFrame(COLORREF color) : m_color(color) { Move(0, 22, 240, 270); }

    void PaintContent(HDC hdc, int shiftX, int shiftY) override
    {
        const RECT area = m_rcItem.Offset(shiftX, shiftY);
        FillRect(hdc, area, m_color);
        FillRect(hdc, RECT::At(area.left, area.top, area.Width(), 30), kHeading);
    }

private:
    COLORREF m_color;
};

class PreviewViewTest : public MediaTest {
protected:
    PreviewViewTest()
    {
        page->hook = [this](UINT message, WPARAM wParam, LPARAM) {
            if (message == WM_SHOW_CACHED_PAGE) chosen.push_back(wParam);
            return 0;
        };
    }

    void Open(int current)
    {
        // The view gets plain pointers to the fixture's frames, which stay owned by the fixture.
        // The pages are added before one of them is made current.
        auto screen = std::make_unique<ZQCPreviewView>(page);
        for (ColoredFrame& frame : frames)
            screen->AddPage(&frame);
        screen->SetCurrent(current);
        Push(std::move(screen));
        display.Run();
    }

    /// The index of the page in the middle.
    ptrdiff_t GetMiddle()
    {
        display.Run();
        // The sampled point lies below the card's band, so it has the page's own colour. Without a
        // match the result is 3, the end of the list.
        return std::ranges::find(kColors, display.Pixel(kMiddleCard)) - kColors.begin();
    }

    // No move is sent between pen-down and pen-up, so the distance between the two points alone
    // decides. A distance of 31 turns a page and 30 does not.
    void Swipe(int dx) { display.PenDown(kMiddleCard).PenUp({kMiddleCard.x + dx, kMiddleCard.y}); }

    std::array<ColoredFrame, 3> frames{ColoredFrame(kColors[0]), ColoredFrame(kColors[1]),
                                       ColoredFrame(kColors[2])};
    std::vector<WPARAM> chosen;
};

TEST_F(PreviewViewTest, TheSideCardsRecedeOutwardsAndAllAreUpright)
{
    Open(1);
    EXPECT_EQ(FindColor(kColors[1]), RECT::At(80, 113 + 10, 80, 80));
    EXPECT_EQ(display.Pixel({120, 113}), kHeading);

    const RECT left = FindColor(kColors[0]);
    const RECT right = FindColor(kColors[2]);
    EXPECT_LT(left.Width(), 60);
    // At the bottom the inner corner is covered and the outer one is background, because a side
    // card gets lower towards the outside. The band found at y 118 shows that the card is not
    // upside down.
    EXPECT_EQ(display.Pixel({left.right - 2, left.bottom - 2}), kColors[0]);
    EXPECT_EQ(display.Pixel({left.left + 1, left.bottom - 2}), kBlack);
    EXPECT_EQ(display.Pixel({right.left + 1, right.bottom - 2}), kColors[2]);
    EXPECT_EQ(display.Pixel({right.right - 2, right.bottom - 2}), kBlack);
    EXPECT_EQ(display.Pixel({right.left + 1, 118}), kHeading);
}

TEST_F(PreviewViewTest, KeysSwipesAndTapsMoveAsFarAsTheEnds)
{
    Open(0);
    EXPECT_EQ(display.Pixel(kLeftCard), kBlack);
    // The first key has nowhere to go from page 0, so the two together end at page 1.
    display.Key(VK_LEFT).Key(VK_RIGHT);
    EXPECT_EQ(GetMiddle(), 1);

    Swipe(-31);
    Swipe(-31);
    EXPECT_EQ(GetMiddle(), 2);
    EXPECT_EQ(display.Pixel(kRightCard), kBlack);
    Swipe(30);
    EXPECT_EQ(GetMiddle(), 2);

    // Tapping on quickly where the last card has gone chooses nothing.
    display.Tap(kLeftCard).Tap(kLeftCard).Tap(kLeftCard);
    // Two taps lead from page 2 to page 0, and the third falls on the empty place.
    EXPECT_EQ(GetMiddle(), 0);
    display.Key(VK_TBACK).Run();
    EXPECT_TRUE(IsClosed());
    EXPECT_THAT(chosen, testing::IsEmpty());
}

TEST_F(PreviewViewTest, EnterTheSoftKeyAndADoubleTapChoose)
{
    Open(0);
    display.Key(VK_RETURN).Run();
    Open(1);
    display.Click(u"确定").Run();
    Open(2);
    display.Tap(kMiddleCard).Run();
    // A single tap on the middle card must not choose it; the second one does.
    EXPECT_FALSE(IsClosed());
    display.Tap(kMiddleCard).Run();
    EXPECT_TRUE(IsClosed());
    EXPECT_THAT(chosen, testing::ElementsAre(0, 1, 2));
}

TEST_F(PreviewViewTest, ZoomsOutMovesThroughAFrameHalfWayAndZoomsIn)
{
    std::vector<RECT> seen;
    const HWND window = ZQCWindowMgr::GetMainWindow();
    // The old procedure is known only once SubclassWindow has returned, yet the new one needs it.
    // The shared pointer lets it be filled in afterwards, and the copy in the lambda keeps it
    // alive.
    const auto original = std::make_shared<WNDPROC>();
    *original = SubclassWindow(window, [&, original](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
        // The screen still shows the frame before.
        const RECT card = message == WM_PAINT ? FindColor(kColors[1]) : RECT{};
        // Repaints without a change of the card are left out, so the list holds one entry for each
        // visible step.
        if (!card.IsEmpty() && (seen.empty() || seen.back() != card)) seen.push_back(card);
        return (*original)(window, message, wParam, lParam);
    });
    Open(1);
    display.Key(VK_RIGHT).Key(VK_LEFT).Key(VK_RETURN).Run();
    // The lambda refers to locals of this test, so the old procedure goes back before they end.
    SubclassWindow(window, *original);

    std::vector<int> widths;
    std::vector<int> sixths;
    for (const RECT& card : seen) {
        // Widths above 80 belong to the zoom, which goes from 240 to 80 in thirds of 160: 186,
        // 133, 80. Smaller or equal ones belong to the move between cards, where the centre is
        // rounded to a sixth of the screen: 120 gives 140 / 40 = 3, 80 gives 2 and 40 gives 1.
        widths.push_back(card.Width() > 80 ? card.Width() : 0);
        if (card.Width() <= 80) sixths.push_back((card.Centre().x + 20) / 40);
    }
    std::erase(widths, 0);
    EXPECT_THAT(widths, testing::ElementsAre(186, 133, 133, 186, 240));
    sixths.erase(std::unique(sixths.begin(), sixths.end()), sixths.end());
    EXPECT_THAT(sixths, testing::ElementsAre(3, 2, 1, 2, 3));
}

} // namespace
