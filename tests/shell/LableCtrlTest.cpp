/*
 * Checks a strip of nine tabs that is wider than its page: which tab is current, what is scrolled
 * into sight, which changes are reported and how the two arrows look. The fixture puts the strip
 * on the page, gives it the focus and collects its change reports through the page's hook. Input
 * is queued on the display and takes effect when that runs, while calls on the strip act at once,
 * so most tests run the display between a step and its check. Each test runs once for each of two
 * styles.
 */
#include "shell/LableCtrl.h"

#include "foundation/Format.h"
#include "platform/window/Window.h"
#include "support/UiTest.h"
#include "ui/Messages.h"

#include <functional>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::Pair;

/// Names the style in the name of a test.
void PrintTo(TabStyle style, std::ostream* out)
{
    *out << (style == TabStyle::Plain ? "plain" : style == TabStyle::Skinned ? "skinned" : "window");
}

namespace {

class TabStrip : public UiTest, public testing::WithParamInterface<TabStyle> {
protected:
    static constexpr int kTabs = 9;

    TabStrip() : strip(page->AddChild(std::make_unique<ZQCLableCtrl>(GetParam())))
    {
        for (int index = 0; index < kTabs; ++index)
            strip->AddTab(Title(index));
        // Without the focus the strip would not get the arrow keys that the tests press.
        page->SetFocusObj(strip);
        page->hook = [this](UINT message, WPARAM, LPARAM lParam) {
            // The high word is the tab that was left and the low word the new one: going from tab
            // 0 to tab 1 is recorded as (0, 1).
            if (message == WM_TAB_SELCHANGE) changes.emplace_back(HIWORD(lParam), LOWORD(lParam));
            return 0;
        };
    }

    static std::u16string Title(int index) { return Format(u"标签%d", index); }

    ZQCLableCtrl* strip;
    std::vector<std::pair<int, int>> changes;
};

} // namespace

// Tabs of unlike widths, stepped through by keys and by choosing the next one, as the start page's soft key
// does, and jumped to.
TEST_P(TabStrip, TheCurrentTabIsInSightAfterEveryKindOfStep)
{
    std::vector<std::u16string> titles;
    // Tab 5 is much wider than its neighbours and tab 6 much narrower, so scrolling by a fixed
    // width would not keep the current tab in sight.
    for (int index = 0; index < kTabs; ++index)
        titles.push_back(index == 5 ? u"Latin channel name" : index == 6 ? u"中" : Title(index));
    for (int index = 0; index < kTabs; ++index)
        strip->SetTabTitle(index, titles[index]);
    display.Run();
    const auto expectCurrentInSight = [&](int index) {
        display.Run();
        ASSERT_EQ(strip->GetCurSel(), index);
        EXPECT_TRUE(display.Shows(titles[index])) << index;
    };

    for (const bool alwaysArrows : {true, false}) {
        SCOPED_TRACE(alwaysArrows);
        strip->m_bAlwaysArrows = alwaysArrows;
        for (int step = 1; step <= kTabs; ++step) {
            // Steps 1 to 8 select tabs 1 to 8, and step 9 wraps to tab 0, which is where the key
            // loops below have to start.
            strip->SetCurSel((strip->GetCurSel() + 1) % kTabs);
            expectCurrentInSight(step % kTabs);
        }
        for (int index = 1; index < kTabs; ++index) {
            display.Key(VK_RIGHT);
            expectCurrentInSight(index);
        }
        for (int index = kTabs - 2; index >= 0; --index) {
            display.Key(VK_LEFT);
            expectCurrentInSight(index);
        }
        // Jumps from end to end and between the narrow and the wide tab, in both directions,
        // ending at tab 0 for the next round.
        for (const int index : {kTabs - 1, 0, 6, 5, 0}) {
            strip->SetCurSel(index);
            expectCurrentInSight(index);
        }
    }

    // Also before the strip was first painted, and once tabs are gone.
    ZQCLableCtrl& fresh = *page->AddChild(std::make_unique<ZQCLableCtrl>(GetParam()));
    fresh.Move(0, 100, 240, 30);
    // The suffix tells these titles from those of the first strip, which is on the same page and
    // would otherwise satisfy the check.
    for (const std::u16string& title : titles)
        fresh.AddTab(title + u"新");
    fresh.SetCurSel(kTabs - 1, TabChange::Silent);
    ZQCWindowMgr::Redraw();
    display.Run();
    EXPECT_TRUE(display.Shows(titles[kTabs - 1] + u"新"));
    // Tab 0 was current until now. After the last tab is removed, the test expects tab 7, the new
    // last one, to be current and in sight.
    strip->RemoveTab(kTabs - 1);
    ZQCWindowMgr::Redraw();
    expectCurrentInSight(kTabs - 2);
}

TEST_P(TabStrip, ATapReportsOnlyAChangeAndAnArrowOnlyScrolls)
{
    // A tap on an arrow that cannot scroll picks no tab, though one lies beneath it.
    display.Tap({205, 10}).Tap({215, 12}).Run();
    EXPECT_EQ(strip->GetCurSel(), 0);
    EXPECT_TRUE(changes.empty());

    // The click on tab 0, already current, must leave no report; the one on tab 1 leaves (0, 1).
    // The tap at x 235 is on the right arrow and scrolls tab 0 away without selecting anything.
    display.Click(Title(0)).Click(Title(1)).Tap({235, 10}).Run();
    EXPECT_FALSE(display.Shows(Title(0)));
    display.Tap({205, 10}).Run();
    EXPECT_TRUE(display.Shows(Title(0)));

    // A silent change must add nothing, so the list still holds the one report from the click.
    strip->SetCurSel(2, TabChange::Silent);
    EXPECT_THAT(changes, ElementsAre(Pair(0, 1)));
}

// The arrows may scroll the current tab away; a step that cannot go further, at either end, still brings
// it back into sight.
TEST_P(TabStrip, AStepAtAnEndShowsTheTabThatTheArrowsScrolledAway)
{
    struct End {
        int tab;
        int key;
        POINT arrow; ///< The one that scrolls away from the tab.
    };
    for (const End end : {End{0, VK_LEFT, {235, 10}}, End{kTabs - 1, VK_RIGHT, {205, 10}}}) {
        SCOPED_TRACE(end.tab);
        strip->SetCurSel(end.tab);
        display.Run();
        // The bound of nine taps ends the loop even if the arrow never hides the tab; the
        // assertion after it then fails instead of the test hanging.
        for (int tap = 0; tap < kTabs && display.Shows(Title(end.tab)); ++tap)
            display.Tap(end.arrow).Run();
        ASSERT_FALSE(display.Shows(Title(end.tab)));

        display.Key(end.key).Run();
        EXPECT_EQ(strip->GetCurSel(), end.tab);
        EXPECT_TRUE(display.Shows(Title(end.tab)));
    }
}

TEST_P(TabStrip, AnyPenDownMakesTheCurrentTabThePreviousOneOfTheNextReport)
{
    display.Run();
    strip->SetCurSel(2, TabChange::Silent);
    // The tap is on the right arrow, so it selects nothing, yet it has to make tab 2 the one that
    // the next report names as left. The step back to tab 1 is then reported as (2, 1).
    display.Tap({235, 10}).Run();
    strip->SelectPrev(TabChange::Notify);
    EXPECT_THAT(changes, ElementsAre(Pair(2, 1)));
}

TEST_P(TabStrip, TapsFasterThanPaintsStopAtTheLastTab)
{
    display.Run();
    // Calls the handler directly, 18 times for nine tabs, so that no paint comes between the taps
    // and the scroll position has to be limited without one.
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
    // An arrow is 20 pixels wide, so `right` picks it: bar.right - 20 tests the left arrow and
    // bar.right the right one.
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
        // The left arrow can scroll as long as the first tab is out of sight, the right one as
        // long as the last is. Each round checks both before it taps the right arrow again.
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
    // At the start only the right arrow may be dark. A title painted over the arrows would darken
    // the left one too.
    EXPECT_FALSE(isDark(bar.right - 20));
    EXPECT_TRUE(isDark(bar.right));
    EXPECT_TRUE(isDark(bar.left + 40)); // The start of the title.

    display.Key(VK_RIGHT).Run();
    EXPECT_EQ(strip->GetCurSel(), 1);
    EXPECT_TRUE(display.Shows(Title(1)));
}

INSTANTIATE_TEST_SUITE_P(Styles, TabStrip, testing::Values(TabStyle::Plain, TabStyle::Skinned));
