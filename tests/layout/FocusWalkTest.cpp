/*
 * Drives the focus and the scroll offset by keys and by pen, on pages built from boxes of known
 * size. The offset is 0 at the top and becomes negative further down. Press and display send input
 * through the program, while a direct call of OnKeyDown shows by its result whether the frame
 * keeps the key or leaves it to others. The expected numbers follow from the layout: content
 * starts at 5, and lines are 10 apart.
 */
#include "LayoutTest.h"
#include "platform/window/Message.h"
#include "shell/menu/MenuBar.h"
#include "ui/Messages.h"

#include <optional>

namespace {

using FocusWalkTest = LayoutTest;

// The farthest that one key scrolls. It is 20 less than the view's height of 300, so a strip of
// the old screen stays in sight.
constexpr int kPage = 280;

TEST_F(FocusWalkTest, VisitsEveryControlOfNestedBlocksInOrderAndBack)
{
    std::vector<ZQCObject*> controls{&AddBox(frame, 50, 20)};
    for (int group = 0; group < 3; ++group) {
        // More than two pages with nothing to focus.
        AddBox(frame, 50, 700).m_fInteractive = false;
        // Rows 0, 5 and 10 of a group get a block of their own inside it, so the walk has to go in
        // and out at different depths.
        ZQCBlock& block = AddBlock(frame);
        for (int row = 0; row < 14; ++row)
            controls.push_back(&AddBox(row % 5 == 0 ? AddBlock(block) : block, 50, 20));
    }
    Show();

    const auto walk = [&](int key) {
        std::vector<ZQCObject*> visited;
        // There are 1 + 3 * 14 = 43 controls. The other presses are for crossing the gaps, where a
        // key may scroll without moving the focus.
        for (int press = 0; press < 70; ++press) {
            ZQCObject* focused = frame.GetFocusObj();
            // Noted before the key is pressed, so the control where the walk starts counts too. A
            // press that only scrolls adds nothing, and neither does a page without a focus.
            if (dynamic_cast<Box*>(focused) && (visited.empty() || visited.back() != focused))
                visited.push_back(focused);
            Press(key);
        }
        return visited;
    };
    EXPECT_EQ(walk(VK_DOWN), controls);
    std::ranges::reverse(controls);
    EXPECT_EQ(walk(VK_UP), controls);
    EXPECT_EQ(frame.GetScrollPos(), 0);
}

TEST_F(FocusWalkTest, ScrollsTheNextControlToTheTopButAPageAtMost)
{
    for (const auto& [top, expected] : {std::pair{40, -40}, {295, -295}, {500, -kPage}}) {
        frame.ClearContent();
        AddBox(frame, 50, 5);
        // The first box ends at 10 and this one starts at 20. It ends at top - 10, and after the
        // gap the next control begins exactly at `top`.
        AddBox(frame, 50, top - 30).m_fInteractive = false;
        const Box& next = AddBox(frame, 50, 1000);
        Show();
        // The first press focuses the small box, the second goes on to the tall one. At 500 that
        // would take more than a page, so the offset stops at -280 with the control 220 below the
        // top.
        Press(VK_DOWN, 2);
        EXPECT_TRUE(next.HasFocus());
        EXPECT_EQ(frame.GetScrollPos(), expected);
    }
}

TEST_F(FocusWalkTest, UpThroughATallFirstChildAlwaysGoesUp)
{
    AddBox(frame, 50, 600);
    Show();
    frame.SetFocusIndex(0);
    const std::pair<FocusMode, int> cases[] = {
        {FocusMode::AtPenUp, 0}, {FocusMode::AtPenDown, 0}, {FocusMode::Stepwise, -80}};
    for (const auto& [mode, expected] : cases) {
        frame.m_nFocusMode = mode;
        // Scroll takes a distance. This one brings the offset to -100 from wherever the last case
        // left it: from 0 it moves by -100.
        frame.Scroll(-100 - frame.GetScrollPos());
        Press(VK_UP);
        EXPECT_EQ(frame.GetScrollPos(), expected);
    }
}

TEST_F(FocusWalkTest, KeysAtTheEdgesGoOnToTheParent)
{
    AddBox(frame, 50, 20);
    Show();
    frame.SetFocusIndex(0);
    EXPECT_FALSE(frame.OnKeyDown(VK_DOWN));
    EXPECT_TRUE(frame.OnKeyDown(VK_UP));
    // Without this the frame keeps an Up that leads nowhere. With it the parent gets the key, as
    // it does with Down.
    frame.m_fReleaseKeysAtEdge = true;
    EXPECT_FALSE(frame.OnKeyDown(VK_UP));
}

TEST_F(FocusWalkTest, PagingKeysScrollButLeaveTheKeyToThePage)
{
    for (Box* row : AddRows(100, 20))
        row->m_fInteractive = false;
    Show();
    // The cases build on one another: 0, -280, -560, back to -280, then 0, where another Left
    // changes nothing.
    const std::pair<int, int> cases[] = {
        {VK_RIGHT, -kPage}, {VK_VOLUME_DOWN, -2 * kPage}, {VK_LEFT, -kPage}, {VK_VOLUME_UP, 0}, {VK_LEFT, 0}};
    for (const auto& [key, expected] : cases) {
        EXPECT_FALSE(frame.OnKeyDown(key)) << key;
        EXPECT_EQ(frame.GetScrollPos(), expected) << key;
    }
}

TEST_F(FocusWalkTest, F9OpensTheKeyMenuAndLeavesTheKeyToThePage)
{
    AddRows(3, 20);
    Show();
    // Tells a hook that was not called from a frame that returned false: an empty value fails the
    // comparison below.
    std::optional<bool> handled;
    page->hook = [&](UINT message, WPARAM key, LPARAM) -> LRESULT {
        if (message != WM_KEYDOWN || key != VK_F9) return 0;
        handled = frame.OnKeyDown(VK_F9);
        // The frame has had the key already, through the call above, so it must not get it a
        // second time.
        return 1;
    };
    // The menu has to be looked at between the two keys, before the second one closes it.
    display.Key(VK_F9).Then([&] { EXPECT_TRUE(Manager().GetContextMenu(nullptr).IsOpen()); });
    ASSERT_TRUE(display.Key(VK_TBACK).Run());
    EXPECT_EQ(handled, false);
}

TEST_F(FocusWalkTest, AHeldKeyGoesByRows)
{
    std::vector<Box*> grid;
    for (int cell = 0; cell < 9; ++cell)
        grid.push_back(&AddBox(frame, 50, 20, cell % 3 == 0 ? Flow::NewLine : Flow::Inline));
    Show();
    frame.SetFocusIndex(0);
    // Three downs without an up are one held key. The first goes to the next cell, 1, and the
    // repeats go down a row each, to 4 and 7.
    ASSERT_TRUE(display.KeyDown(VK_DOWN).KeyDown(VK_DOWN).KeyDown(VK_DOWN).KeyUp(VK_DOWN).Run());
    EXPECT_EQ(frame.GetFocusObj(), grid[7]);
}

TEST_F(FocusWalkTest, RightPagesOnceAndDownGoesOnFromWhatIsInView)
{
    const std::vector<Box*> rows = AddRows(100, 20);
    Show();
    Press(VK_DOWN);
    Press(VK_RIGHT);
    EXPECT_EQ(frame.GetScrollPos(), -kPage);
    EXPECT_FALSE(rows[0]->HasFocus());
    Press(VK_DOWN);
    // Row n starts at 5 + 30 * n. With 280 scrolled away, row 9 starts at 275 and is cut off, so
    // row 10, at 305, is the first in full view.
    EXPECT_EQ(frame.GetFocusObj(), rows[10]);
}

TEST_F(FocusWalkTest, DownWaitsForAnAnimationButNotForOneThatWasCutShort)
{
    AddRows(100, 20);
    frame.m_nScrollMode = ScrollMode::Animated;
    Show();
    frame.OnKeyDown(VK_RIGHT);
    // The calls follow one another directly, so the scrolling begun by Right is still under way,
    // and Down is refused. Return cuts it short, after which Down works at once.
    EXPECT_FALSE(frame.OnKeyDown(VK_DOWN));
    frame.OnKeyDown(VK_RETURN);
    EXPECT_TRUE(frame.OnKeyDown(VK_DOWN));
}

TEST_F(FocusWalkTest, ACollapsedBlockOpensWithTheFocusOrWithEnterAndClosesBehindIt)
{
    for (const bool onFocus : {true, false}) {
        frame.ClearContent();
        ZQCBlock& block = AddBlock(frame);
        block.SetBlockType(BlockType::Group);
        block.m_fCollapsible = true;
        block.m_fExpandOnFocus = onFocus;
        AddText(block, 2);
        const Box& inside = AddBox(block, 50, 20);
        const Box& after = AddBox(frame, 50, 20);
        Show();
        // Taken while the block is collapsed, as the place to which `after` must return.
        const RECT afterRect = after.GetItemRect();

        Press(VK_DOWN);
        // With m_fExpandOnFocus the focus alone opens the block. Otherwise it stays closed until
        // Enter.
        EXPECT_EQ(block.IsCollapsed(), !onFocus);
        Press(VK_RETURN);
        EXPECT_EQ(frame.GetFocusObj(), &inside);
        // Opening adds the inner box of 20 and its gap of 10.
        EXPECT_EQ(after.GetItemRect(), afterRect.Offset(0, 30));
        Press(VK_DOWN);
        EXPECT_EQ(frame.GetFocusObj(), &after);
        // Moving on closes the block behind the focus, so the 30 are gone again.
        EXPECT_EQ(after.GetItemRect(), afterRect);
    }
}

TEST_F(FocusWalkTest, AnOpenedSectionBringsItsHeaderToTheTopAndClosingItPutsItBackByKeysAndPen)
{
    std::vector<std::pair<WPARAM, LPARAM>> scrolls;
    // What the view does when it is asked.
    page->hook = [&](UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_SCROLL_PAGE) return 0;
        scrolls.emplace_back(wParam, lParam);
        // lParam is where the header stands on the screen. Its distance from the frame's top is
        // scrolled down when wParam is set, and back when it is 0.
        const int distance = static_cast<int>(lParam) - frame.GetAbsRect().top;
        frame.Scroll(wParam ? -distance : distance);
        return 0;
    };
    // After the section: nothing, so little that the page's end is within the section's height of the view,
    // and more than a view.
    for (const bool byPen : {false, true}) {
        for (const int after : {0, 60, 200, 300, 550, 600}) {
            frame.ClearContent();
            scrolls.clear();
            AddBox(frame, 50, 100).m_fInteractive = false;
            const Section section = AddSection(frame, false);
            // Higher than the view, so that the header can reach the top even when nothing follows
            // the section.
            AddBox(section.body, 50, 400);
            if (after) AddBox(frame, 50, after).m_fInteractive = false;
            Show();
            const RECT header = section.header.GetAbsRect();
            const auto toggle = [&] {
                if (byPen) {
                    // Asked for anew at each tap, since opening has moved the header away from the
                    // place noted before.
                    const RECT now = section.header.GetAbsRect();
                    ASSERT_TRUE(display.Tap({(now.left + now.right) / 2, (now.top + now.bottom) / 2}).Run());
                } else {
                    Press(VK_RETURN);
                }
            };
            // Enter acts on the focus, so the header needs it first. The pen hits the header
            // directly.
            if (!byPen) Press(VK_DOWN);

            toggle();
            EXPECT_TRUE(section.body.CanFocus());
            EXPECT_EQ(section.header.GetAbsRect().top, frame.GetAbsRect().top)
                << after << (byPen ? " pen" : " keys");
            toggle();
            EXPECT_FALSE(section.body.CanFocus());
            // Closing takes away 400 of the page's height, and yet the header must be back exactly
            // where it was before opening.
            EXPECT_EQ(section.header.GetAbsRect(), header) << after << (byPen ? " pen" : " keys");
            if (after == 600 && !byPen) {
                // The header starts at 5 + 100 + 10 = 115. Closing sends the same position as
                // opening, with the direction reversed.
                EXPECT_THAT(scrolls, testing::ElementsAre(std::pair(1U, 115), std::pair(0U, 115)));
            }
        }
    }
}

TEST_F(FocusWalkTest, ShortEnterActivatesAndLongEnterOpensTheMenu)
{
    ZQCBlock& link = AddBlock(frame);
    link.SetBlockType(BlockType::Link);
    AddText(link, 3);
    Show();
    Press(VK_DOWN);

    // Repeated downs without an up make a long press. The up that follows must not activate the
    // link as well.
    display.KeyDown(VK_RETURN).KeyDown(VK_RETURN).KeyDown(VK_RETURN).KeyUp(VK_RETURN);
    display.Then([&] { EXPECT_TRUE(Manager().GetContextMenu(&link).IsOpen()); });
    ASSERT_TRUE(display.Key(VK_TBACK).Run());
    EXPECT_THAT(page->activated, testing::IsEmpty());
    Press(VK_RETURN);
    EXPECT_THAT(page->activated, testing::ElementsAre(&link));
}

} // namespace
