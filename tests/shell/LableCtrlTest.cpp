#include "shell/LableCtrl.h"

#include "foundation/Format.h"
#include "platform/window/Window.h"
#include "support/UiTest.h"
#include "ui/Messages.h"

#include <functional>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::Pair;

namespace {

class TabStrip : public UiTest, public testing::WithParamInterface<TabStyle> {
protected:
    static constexpr int kTabs = 9;

    TabStrip() : strip(page->AddChild(std::make_unique<ZQCLableCtrl>(GetParam())))
    {
        for (int index = 0; index < kTabs; ++index)
            strip->AddTab(Title(index));
        page->SetFocusObj(strip);
        page->hook = [this](UINT message, WPARAM, LPARAM lParam) {
            if (message == WM_TAB_SELCHANGE) changes.emplace_back(HIWORD(lParam), LOWORD(lParam));
            return 0;
        };
    }

    static std::u16string Title(int index) { return Format(u"标签%d", index); }

    ZQCLableCtrl* strip;
    std::vector<std::pair<int, int>> changes;
};

} // namespace

TEST_P(TabStrip, TheCurrentTabIsAlwaysInSight)
{
    for (int index = 1; index < kTabs; ++index) {
        display.Key(VK_RIGHT).Run();
        EXPECT_EQ(strip->GetCurSel(), index);
        EXPECT_TRUE(display.Shows(Title(index))) << index;
    }
    strip->SetCurSel(0);
    display.Run();
    EXPECT_TRUE(display.Shows(Title(0)));
}

TEST_P(TabStrip, AJumpScrollsByOneTabAndACutCurrentTabOnlyScrolls)
{
    display.Run();
    strip->SetCurSel(6);
    display.Run();
    EXPECT_EQ(strip->GetCurSel(), 6);
    EXPECT_FALSE(display.Shows(Title(0)));
    EXPECT_TRUE(display.Shows(Title(1)));
    EXPECT_FALSE(display.Shows(Title(6)));

    changes.clear();
    int presses = 0;
    while (!display.Shows(Title(6)) && presses < kTabs) {
        display.Key(VK_RIGHT).Run();
        ++presses;
        EXPECT_EQ(strip->GetCurSel(), 6);
    }
    EXPECT_TRUE(display.Shows(Title(6)));
    EXPECT_THAT(changes, testing::Each(Pair(6, 6)));
    EXPECT_EQ(Count(changes), presses);

    display.Key(VK_RIGHT).Run();
    EXPECT_EQ(strip->GetCurSel(), 7);
}

TEST_P(TabStrip, ATabIsVisibleBeforeTheFirstThatWouldNotFit)
{
    strip->Move(0, 0, 240, 30);
    EXPECT_TRUE(strip->IsTabVisible(0));
    EXPECT_FALSE(strip->IsTabVisible(kTabs - 1));
    EXPECT_FALSE(strip->IsTabVisible(-1));

    // Before the first paint a tab out of sight becomes current without a scroll.
    strip->SetCurSel(kTabs - 1, TabChange::Silent);
    display.Run();
    EXPECT_EQ(strip->GetCurSel(), kTabs - 1);
    EXPECT_TRUE(display.Shows(Title(0)));

    ZQCLableCtrl empty(GetParam());
    EXPECT_FALSE(empty.IsTabVisible(0));
    ZQCLableCtrl windows(TabStyle::Window);
    windows.AddTab(Title(0));
    EXPECT_FALSE(windows.IsTabVisible(0));
}

TEST_P(TabStrip, ATapReportsOnlyAChangeAndAnArrowOnlyScrolls)
{
    display.Click(Title(0)).Click(Title(1)).Tap({235, 10}).Run();
    EXPECT_FALSE(display.Shows(Title(0)));
    display.Tap({205, 10}).Run();
    EXPECT_TRUE(display.Shows(Title(0)));

    strip->SetCurSel(2, TabChange::Silent);
    EXPECT_THAT(changes, ElementsAre(Pair(0, 1)));
}

TEST_P(TabStrip, AnyPenDownMakesTheCurrentTabThePreviousOneOfTheNextReport)
{
    display.Run();
    strip->SetCurSel(2, TabChange::Silent);
    display.Tap({235, 10}).Run();
    strip->SelectPrev(TabChange::Notify);
    EXPECT_THAT(changes, ElementsAre(Pair(2, 1)));
}

TEST_P(TabStrip, TapsFasterThanPaintsStopAtTheLastTab)
{
    display.Run();
    for (int tap = 0; tap < 2 * kTabs; ++tap)
        strip->OnLButtonDown(235, 10);
    ZQCWindowMgr::Redraw();
    display.Run();
    EXPECT_TRUE(display.Shows(Title(kTabs - 1)));
}

namespace {

/// Whether the 20 pixels left of `right` hold a dark pixel across the strip.
bool IsDark(const RECT& bar, int right, const std::function<COLORREF(POINT)>& pixel)
{
    for (int x = right - 20; x < right; ++x) {
        for (int y = bar.top; y < bar.bottom; ++y) {
            if (GetGValue(pixel({x, y})) < 0x40) return true;
        }
    }
    return false;
}

} // namespace

TEST_P(TabStrip, AnArrowIsDarkExactlyWhileItCanScroll)
{
    display.Run();
    const RECT bar = strip->GetAbsRect();
    const auto isDark = [&](int right) {
        return IsDark(bar, right, [&](POINT at) { return display.Pixel(at); });
    };
    for (int tap = 0; tap < kTabs; ++tap) {
        SCOPED_TRACE(tap);
        display.Run();
        EXPECT_EQ(isDark(bar.right - 20), !display.Shows(Title(0)));
        EXPECT_EQ(isDark(bar.right), !display.Shows(Title(kTabs - 1)));
        display.Tap({bar.right - 5, bar.Centre().y});
    }
    EXPECT_TRUE(display.Shows(Title(kTabs - 1)));
}

TEST_P(TabStrip, ATabWiderThanTheStripLeavesTheArrowsInSight)
{
    std::u16string wide;
    for (int word = 0; word < 20; ++word)
        wide += Title(word);
    strip->SetTabTitle(0, wide);
    display.Run();
    const RECT bar = strip->GetAbsRect();
    const auto isDark = [&](int right) {
        return IsDark(bar, right, [&](POINT at) { return display.Pixel(at); });
    };
    EXPECT_FALSE(isDark(bar.right - 20));
    EXPECT_TRUE(isDark(bar.right));
    EXPECT_TRUE(isDark(bar.left + 40)); // The start of the title.

    display.Key(VK_RIGHT).Run();
    EXPECT_EQ(strip->GetCurSel(), 1);
    EXPECT_TRUE(display.Shows(Title(1)));
}

INSTANTIATE_TEST_SUITE_P(Styles, TabStrip, testing::Values(TabStyle::Plain, TabStyle::Skinned));
