/*
 * Drives the title bar through a page and a test display, and reads back either a count of
 * messages or the texts and rectangles shown. Changes made through the page are looked at only
 * after display.Run(). The layout tests tell the clock from the title by its shape, five
 * characters with a colon in the middle.
 */
#include "shell/TitleBar.h"

#include "platform/system/Screen.h"
#include "platform/window/Message.h"
#include "support/UiTest.h"
#include "ui/Messages.h"

namespace {

using TitleBarTest = UiTest;

TEST_F(TitleBarTest, EveryTwelveHundredthTickAsksTheWindowsToFreeMemory)
{
    int hibernations = 0;
    // The && stops before the increment for other messages, so the count is of WM_HIBERNATE alone.
    page->hook = [&](UINT message, WPARAM, LPARAM) { return message == WM_HIBERNATE && ++hibernations; };
    ZQCTitleBar& bar = ZQCTitleBar::GetInstance();
    const auto tick = [&](int count) {
        for (int each = 0; each < count; ++each)
            bar.WndProc(WM_TIMER, TimerId::Clock, 0);
        display.Run();
        return hibernations;
    };

    // After 1199 ticks one is still lacking; the second round shows that the period repeats, with
    // 2400 ticks giving 2.
    EXPECT_EQ(tick(1199), 0);
    EXPECT_EQ(tick(1), 1);
    EXPECT_EQ(tick(1199), 1);
    EXPECT_EQ(tick(1), 2);
}

TEST_F(TitleBarTest, ATitleThatIsTooLongIsCutBeforeTheClock)
{
    page->ShowTitleBar(true);
    page->SetTitle(std::u16string(40, u'长'), true);
    display.Run();

    std::optional<ScreenText> title;
    std::optional<ScreenText> clock;
    for (const ScreenText& shown : display.Texts()) {
        // Matched by its beginning, because the cut title no longer equals the text that was set.
        if (shown.text.starts_with(u'长')) title = shown;
        if (shown.text.size() == 5 && shown.text[2] == u':') clock = shown;
    }
    ASSERT_TRUE(title && clock);
    EXPECT_TRUE(title->text.ends_with(u"…"));
    EXPECT_LE(title->rect.right, clock->rect.left);
    EXPECT_LE(clock->rect.right, GetScreenRect().right - 2);
    EXPECT_LT(clock->rect.bottom, ZQCTitleBar::GetInstance().m_nFixedHeight);
}

} // namespace

namespace {

struct BandCase {
    DeviceKind kind;
    int titleTop; ///< In pixels, without the title icon.
    int clockTop;
};

class TitleBarBand : public UiTest, public testing::WithParamInterface<BandCase> {
protected:
    // GetParam() is static and googletest sets the parameter before it builds the fixture, so it
    // can be read while the UiTest base is being constructed.
    TitleBarBand() : UiTest(GetParam().kind) {}
};

} // namespace

// The texts keep to a band 18 units high at the top of the 22-unit bar, the clock 2 units within it. On
// the keypad device the band is a unit lower and the texts are centred in it.
TEST_P(TitleBarBand, TheTextsKeepToTheBandAtTheTopOfTheBar)
{
    page->ShowTitleBar(true);
    page->SetTitle(u"标题", true);
    display.Run();

    const std::optional<ScreenText> title = display.FindText(u"标题");
    std::optional<ScreenText> clock;
    for (const ScreenText& shown : display.Texts()) {
        if (shown.text.size() == 5 && shown.text[2] == u':') clock = shown;
    }
    ASSERT_TRUE(title && clock);
    EXPECT_EQ(title->rect.top, GetParam().titleTop);
    EXPECT_EQ(clock->rect.top, GetParam().clockTop);
}

// The touch-vga clock at 4 pixels is the same 2 units as the touch clock at 2, at two pixels to
// the unit.
INSTANTIATE_TEST_SUITE_P(Devices, TitleBarBand,
                         testing::Values(BandCase{DeviceKind::Phone, 2, 3}, BandCase{DeviceKind::Touch, 0, 2},
                                         BandCase{DeviceKind::TouchVga, 0, 4}));
