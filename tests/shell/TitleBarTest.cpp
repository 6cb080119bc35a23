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
    page->hook = [&](UINT message, WPARAM, LPARAM) { return message == WM_HIBERNATE && ++hibernations; };
    ZQCTitleBar& bar = ZQCTitleBar::GetInstance();
    const auto tick = [&](int count) {
        for (int each = 0; each < count; ++each)
            bar.WndProc(WM_TIMER, TimerId::Clock, 0);
        display.Run();
        return hibernations;
    };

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
