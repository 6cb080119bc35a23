/*
 * Checks how a start page and the container in its tab share pen and key input. The fixture puts
 * one tab into the home frame, gives that frame the page's focus and lets each test fill the tab.
 * Input comes either through the display, which runs timers as well, or straight through the home
 * frame's handlers.
 */
#include "LayoutTest.h"
#include "browser/home/HomeFrame.h"

namespace {

/// A page that shows a start page with one tab.
class NestedContainerTest : public UiTest {
protected:
    struct SlidingPage : TestPage {
        void BeginSlide(Swipe) override { ++slides; }
        int slides = 0;
    };

    NestedContainerTest() : UiTest(DeviceKind::Touch)
    {
        ZQCHomeTab first;
        first.m_strTitle = u"首页";
        home.AddTab(first);
        home.m_nFocusMode = FocusMode::AtPenDown;
        home.Move(0, 0, 240, 280);
        sliding.SetFocusObj(&home);
    }

    ZQCContainer& Tab() { return *home.GetTabFrame(0); }

    void Show()
    {
        home.FinishCalc();
        ASSERT_TRUE(display.Run());
    }

    // Declared before `home`, whose initialiser adds the frame to this page.
    SlidingPage& sliding = Push(std::make_unique<SlidingPage>());
    ZQCHomeFrame& home = *sliding.AddChild(std::make_unique<ZQCHomeFrame>());
};

TEST_F(NestedContainerTest, ATabIsFlicked)
{
    const Box& box = AddBox(Tab(), 200, 5000);
    Show();
    display.Drag({50, 250}, {50, 100}, Milliseconds(100));
    // The pen moved 150. Waiting until the tab's timer is gone lets the flick run out, so the
    // position must lie beyond -150.
    ASSERT_TRUE(display.RunUntil([&] { return !ZQCWindowMgr::FindTimer(&Tab(), ToParam(&Tab())); }));
    EXPECT_LT(Tab().GetScrollPos(), -150);
    EXPECT_EQ(box.clicked, 0);
}

TEST_F(NestedContainerTest, ASidewaysDragSlidesThePageUnlessItSelects)
{
    AddText(Tab(), 100);
    Show();
    const auto dragSideways = [&] {
        home.OnLButtonDown(20, 100);
        home.OnMouseMove(120, 105);
        home.OnLButtonUp(120, 105);
    };
    dragSideways();
    EXPECT_EQ(sliding.slides, 1);

    // The same drag now selects text, so the count of slides stays at 1.
    ZQCOptions::GetInstance().m_bSelectMode = true;
    dragSideways();
    EXPECT_EQ(sliding.slides, 1);
    EXPECT_TRUE(home.HasSelText());
}

TEST_F(NestedContainerTest, UpLeavesATabThatHasNothingToFocusAtItsTop)
{
    AddBox(Tab(), 200, 600).m_fInteractive = false;
    AddBox(Tab(), 200, 20);
    Show();
    // Stops at the first press that gives the tab the focus, and after ten at the latest.
    for (int press = 0; press < 10 && !Tab().HasFocus(); ++press)
        home.OnKeyDown(VK_DOWN);
    ASSERT_TRUE(Tab().HasFocus());
    home.OnKeyDown(VK_UP);
    EXPECT_FALSE(Tab().HasFocus());
}

TEST_F(NestedContainerTest, TheKeysScrollATabWithoutAnyLink)
{
    AddBox(Tab(), 200, 2000).m_fInteractive = false;
    Show();
    for (int press = 0; press < 5; ++press)
        home.OnKeyDown(VK_DOWN);
    // No display runs between the presses, so part of the scrolling may still be pending and has
    // to be counted in.
    EXPECT_LT(Tab().GetScrollPos() + Tab().GetPendingScroll(), 0);
}

} // namespace
