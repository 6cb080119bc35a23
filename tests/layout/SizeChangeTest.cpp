/*
 * Checks that the layout left by a change of size is the same as one worked out from the start,
 * and that the view scrolls with it as far as it should. A typical test fills the fixture's frame,
 * lays it out with Show and notes rectangles and scroll range; it then resizes a box or opens a
 * section and compares. RandomTree feeds the same comparison with seeded trees and changes, the
 * first of them while the layout thread is at work. The last test covers the search in
 * ParagraphList and needs no frame.
 */
#include "LayoutTest.h"

#include <random>

namespace {

using SizeChangeTest = LayoutTest;

TEST_F(SizeChangeTest, OneParagraphIsMeasuredAndTheRestMoves)
{
    ZQCBlock& outer = AddBlock(frame, ZQCObject::kAutomatic);
    AddText(outer, 100);
    const Box& before = AddBox(outer, 10, 10);
    ZQCBlock& fixed = AddBlock(outer, 60);
    const Box& inFixed = AddBox(fixed, 10, 10);
    Box& picture = AddBox(outer, 10, 30, Flow::Inline);
    const Box& after = AddBox(outer, 10, 10);
    const Box& outside = AddBox(frame, 10, 400);
    Show();
    // Resizing the picture may not measure any of the other boxes again: one more measuring would
    // raise this sum.
    const int measured = before.measured + inFixed.measured + after.measured + outside.measured;
    const RECT afterRect = after.GetAbsRect();
    const RECT outsideRect = outside.GetAbsRect();
    const int maxScroll = frame.GetMaxScroll();

    picture.Resize(10, 42);

    EXPECT_EQ(before.measured + inFixed.measured + after.measured + outside.measured, measured);
    EXPECT_EQ(fixed.GetItemRect().Width(), 60);
    // The 12 by which the picture grows, 42 - 30, passes up through the automatic block and moves
    // what follows in it, what follows it and the end of the scroll range.
    EXPECT_EQ(after.GetAbsRect(), afterRect.Offset(0, 12));
    EXPECT_EQ(outside.GetAbsRect(), outsideRect.Offset(0, 12));
    EXPECT_EQ(frame.GetMaxScroll(), maxScroll + 12);
}

TEST_F(SizeChangeTest, ARunThatGetsAnotherTextTakesItsNewSize)
{
    ZQCBlock& block = AddBlock(frame);
    AddText(block, 70).m_fInline = true;
    ZQCCtrlTextEx& changed = AddText(block, 70, Flow::Inline);
    AddBox(block, 10, 10, Flow::Inline);
    AddBox(frame, 10, 10);
    Show();

    for (const std::u16string_view text :
         {u"末尾", u"", u"一二三四五六七八九十一二三四五六七八九十一二三四五六"}) {
        {
            const LayoutLock lock;
            changed.SetText(std::u16string(text));
        }
        // Taken before ClearReCalc, while they still come from the adjustment that SetText made;
        // later the fresh layout would be compared with itself.
        const std::vector<RECT> adjusted = CollectRects(frame);
        frame.ClearReCalc();
        Show();
        EXPECT_EQ(adjusted, CollectRects(frame)) << Count(text) << " characters";
    }
}

TEST_F(SizeChangeTest, ALatePictureShowsOnlyWhenItsSectionIsOpened)
{
    const Section section = AddSection(frame, false);
    Box& inHidden = AddBox(AddBlock(section.body), 10, 10);
    ZQCBlock& collapsed = AddBlock(frame);
    collapsed.m_fCollapsible = true;
    AddBox(collapsed, 10, 10);
    Box& inCollapsed = AddBox(collapsed, 10, 10);
    const Box& after = AddBox(frame, 10, 10);
    Show();
    const RECT afterRect = after.GetItemRect();

    inHidden.Resize(10, 50);
    inCollapsed.Resize(10, 50);
    EXPECT_EQ(after.GetItemRect(), afterRect);

    section.body.SetShown(true);
    collapsed.SetFocus();
    EXPECT_EQ(section.body.GetItemRect().Height(), 62);
    EXPECT_EQ(collapsed.GetItemRect().Height(), 76);
    // The section had no height and adds its whole 62. The block adds 60 of its 76, as 16 of them
    // were there while it was collapsed.
    EXPECT_EQ(after.GetItemRect(), afterRect.Offset(0, 62 + 60));
}

TEST_F(SizeChangeTest, AViewWithinTheChangeOfItsEndFollowsItAsFarAsTheOldEnd)
{
    // The content is 5 + 600 + 5 high in a view of 300: it scrolls 310.
    struct Case {
        int scrollPos;
        int newHeight;
        int expected;
    };
    const Case cases[] = {
        {-305, 612, -310}, // 5 short of the end, it grows 12: the view goes to the old end
        {-310, 612, -310}, // at the end already, it stays
        {-300, 588, -288}, // near the end, it shrinks 12: the view goes up 12
        {-200, 612, -200}, // farther from the end than the change
    };
    for (const auto& [scrollPos, newHeight, expected] : cases) {
        frame.ClearContent();
        Box& picture = AddBox(frame, 10, 600);
        Show();
        frame.Scroll(scrollPos);
        picture.Resize(10, newHeight);
        EXPECT_EQ(frame.GetScrollPos(), expected) << scrollPos << " " << newHeight;
        // The range is newHeight + 10 less the view of 300: 588 gives 298. A view at -288 is then
        // 10 short of the end, as it was at -300 with a range of 310.
        EXPECT_EQ(frame.GetMaxScroll(), newHeight - 290);
    }
}

TEST_F(SizeChangeTest, ALatePictureScrollsOnlyForAReaderWhoHasGoneToTheEnd)
{
    Box& picture = AddBox(frame, 10, 320);
    Show();
    picture.Resize(10, 600);
    // The growth of 280 is more than the 30 between the top and the old end, yet a reader who has
    // not scrolled stays at the top.
    EXPECT_EQ(frame.GetScrollPos(), 0);

    frame.ScrollToBottom();
    Show();
    picture.Resize(10, 500);
    EXPECT_EQ(frame.GetScrollPos(), -frame.GetMaxScroll());
}

TEST_F(SizeChangeTest, ASectionOpenedAtTheEndOfAViewAtItsTopTakesTheViewToTheOldEnd)
{
    // 5 + 320 + 5 in a view of 300: the view could scroll 30 before the section opens.
    AddBox(frame, 10, 320).m_fInteractive = false;
    const Section section = AddSection(frame, false);
    AddBox(section.body, 10, 200);
    Show();
    const int oldEnd = -frame.GetMaxScroll();
    // With an old end of 0, a view that never moved would pass.
    ASSERT_LT(oldEnd, 0);

    section.body.SetShown(true);
    EXPECT_EQ(frame.GetScrollPos(), oldEnd);
}

TEST_F(SizeChangeTest, ALatePictureInAnOpenSectionLeavesAReaderAtTheTopWhereHeIs)
{
    // A tab page under its strip, a little taller than the view: the view scrolls less than the picture
    // grows.
    struct Case {
        const char* name;
        bool collapsible;
        bool nested;
    };
    const Case cases[] = {
        {"in a section", false, false},
        {"in a block of a section", false, true},
        {"in an expanded block", true, false},
        {"in a block of an expanded block", true, true},
    };
    for (const auto& [name, collapsible, nested] : cases) {
        SCOPED_TRACE(name);
        frame.ClearContent();
        AddBox(frame, 100, 20).m_fInteractive = false;
        ZQCBlock& opened = AddBlock(frame);
        if (collapsible) {
            opened.m_fCollapsible = true;
        } else {
            opened.m_fHideable = true;
            opened.SetCheckState(true);
        }
        ZQCBlock& holder = nested ? AddBlock(opened) : opened;
        AddBox(holder, 10, 10);
        AddBox(holder, 10, 280);
        Box& picture = AddBox(holder, 10, 0);
        Show();
        if (collapsible) {
            opened.SetFocus();
            // Opening the block by focus may have moved the view. Scroll takes a distance, so the
            // position with its sign turned leads back to 0.
            frame.Scroll(-frame.GetScrollPos());
        }
        ASSERT_EQ(frame.GetScrollPos(), 0);
        ASSERT_GT(frame.GetMaxScroll(), 0);

        const int maxScroll = frame.GetMaxScroll();
        picture.Resize(10, 100);
        EXPECT_EQ(frame.GetScrollPos(), 0);
        EXPECT_EQ(frame.GetMaxScroll(), maxScroll + 100);

        // One who has gone to the end still follows it, as far as the old end.
        frame.ScrollToBottom();
        const int oldEnd = frame.GetScrollPos();
        picture.Resize(10, 150);
        EXPECT_EQ(frame.GetScrollPos(), oldEnd);
    }
}

TEST_F(SizeChangeTest, SectionsInARowStartWhereTheFirstOneDoes)
{
    const Box& strip = AddBox(frame, 100, 20);
    std::vector<ZQCBlock*> pages;
    for (int i = 0; i < 3; ++i) {
        pages.push_back(&AddBlock(frame));
        pages.back()->m_fHideable = true;
        AddBox(*pages.back(), 10, 10);
    }
    Show();
    for (ZQCBlock* page : pages) {
        page->SetShown(true);
        // The hidden pages before this one take no room. SetShown alone has to place the page, as
        // no Show comes between, and hiding it again clears the place for the next.
        EXPECT_EQ(page->GetItemRect().top, strip.GetItemRect().bottom);
        page->SetShown(false);
    }
}

TEST_F(SizeChangeTest, ABlockThatIsRefilledIsLaidOutAgainByTheNextPaint)
{
    ZQCBlock& inner = AddBlock(AddBlock(frame));
    AddBox(inner, 10, 10);
    const Box& after = AddBox(frame, 10, 10);
    Show();
    const RECT afterRect = after.GetItemRect();

    inner.ClearContent();
    const Box& fresh = AddBox(inner, 10, 25);
    Show();
    EXPECT_EQ(fresh.painted, 1);
    // The new box is 25 high and the one it replaces was 10.
    EXPECT_EQ(after.GetItemRect(), afterRect.Offset(0, 15));
}

// Builds a random tree of blocks, text runs and boxes under a root and changes it at random. The
// root owns the objects and the lists here only point to them, so the root must not be cleared
// while the tree is in use.
class RandomTree {
public:
    RandomTree(ZQCBlock& root, unsigned seed) : m_random(seed) { Fill(root, 0); }

    // A list that is empty hands its turn to the next kind, and with no boxes either nothing
    // changes. With all four filled, a section is drawn in 20 cases of 80, a collapsible block in
    // 15, a run in 9 and a box in the other 36.
    void Change()
    {
        if (OneIn(4) && !m_sections.empty())
            m_sections[Below(Count(m_sections))]->SetShown(OneIn(2));
        else if (OneIn(4) && !m_collapsibles.empty())
            Flip(*m_collapsibles[Below(Count(m_collapsibles))]);
        else if (OneIn(5) && !m_runs.empty())
            m_runs[Below(Count(m_runs))]->SetText(std::u16string(Below(40), u'岚'));
        else if (!m_boxes.empty())
            m_boxes[Below(Count(m_boxes))]->Resize(Below(260), Below(80));
    }

private:
    // Gives 0 to limit - 1. The limit must be above zero, so Change tests that a list is not empty
    // before it draws an index from its size.
    int Below(int limit) { return static_cast<int>(m_random() % limit); }
    bool OneIn(int count) { return Below(count) == 0; }

    static void Flip(ZQCBlock& block) { block.IsCollapsed() ? block.SetFocus() : block.KillFocus(); }

    void Fill(ZQCBlock& parent, int depth)
    {
        for (int count = 1 + Below(depth == 0 ? 30 : 5); count > 0; --count) {
            ZQCObject& child = AddOne(parent, depth);
            // For a block, these are set after its whole subtree has been filled, since AddOne
            // returns only then.
            child.m_fInline = OneIn(2);
            child.m_fLineSpace = !OneIn(8);
            child.m_fFillLine = OneIn(12);
            child.m_nAlign = std::array{Align::Left, Align::Left, Align::Centre, Align::Right}[Below(4)];
        }
    }

    ZQCObject& AddOne(ZQCBlock& parent, int depth)
    {
        if (OneIn(3)) {
            ZQCCtrlTextEx& run = *m_runs.emplace_back(&AddText(parent, Below(40)));
            run.m_fLink = OneIn(2);
            return run;
        }
        // Runs, boxes and blocks get a third of the children each. At depth 4 boxes take the place
        // of blocks, which ends the recursion between Fill and AddOne.
        if (depth == 4 || OneIn(2)) {
            const ObjectType type = std::array{ObjectType::Object, ObjectType::CtrlLine}[OneIn(6)];
            return *m_boxes.emplace_back(&Add(parent, std::make_unique<Box>(Below(120), Below(40), type)));
        }

        ZQCBlock& block = AddBlock(parent, std::array{-1, -1, -100, -50, 90}[Below(5)]);
        block.m_style.nMargin = OneIn(4);
        if (OneIn(5)) block.m_nGapAfter = Below(12);
        if (OneIn(8)) block.m_nFixedHeight = Below(90);
        // The assignment sets the flag and the `if` reads it. One block can get into both lists.
        if ((block.m_fCollapsible = OneIn(5))) m_collapsibles.push_back(&block);
        if ((block.m_fHideable = OneIn(5))) m_sections.push_back(&block);
        Fill(block, depth + 1);
        return block;
    }

    std::mt19937 m_random;
    std::vector<Box*> m_boxes;
    std::vector<ZQCCtrlTextEx*> m_runs;
    std::vector<ZQCBlock*> m_sections;
    std::vector<ZQCBlock*> m_collapsibles;
};

TEST_F(SizeChangeTest, RandomChangesAgreeWithAFreshLayout)
{
    for (unsigned seed = 0; seed < 150; ++seed) {
        frame.ClearContent();
        RandomTree tree(frame, seed);
        // The first changes race with the layout thread.
        LayOut(frame);
        for (int change = 0; change < 20; ++change) {
            // Changes 0 to 9 can meet a layout that is still running; from change 10 on it is
            // complete. The lock is taken anew for each change, after this call.
            if (change == 10) frame.FinishCalc();
            const LayoutLock lock;
            tree.Change();
        }
        const std::vector<RECT> adjusted = CollectRects(frame);
        const int maxScroll = frame.GetMaxScroll();

        frame.ClearReCalc();
        frame.FinishCalc();
        ASSERT_EQ(adjusted, CollectRects(frame)) << "seed " << seed;
        ASSERT_EQ(maxScroll, frame.GetMaxScroll()) << "seed " << seed;
    }
}

TEST(ParagraphListTest, FindsParagraphsThatOverlapTheirNeighbours)
{
    ParagraphList list;
    // The tops are out of order, 100 before 50, and the second span covers the third. 55 to 56
    // lies in children 1 and 4, so the range must hold both; it may take in child 5 but not child
    // 6.
    const std::pair<int, int> spans[] = {{0, 10},  {10, 90},   {20, 30},  {100, 110},
                                         {50, 60}, {200, 210}, {300, 310}};
    for (int child = 0; const auto& [top, bottom] : spans) {
        list.Append({.children = {child, child + 1}, .top = top, .bottom = bottom});
        ++child;
    }
    const ChildRange range = list.GetChildrenBetween(55, 56);
    EXPECT_EQ(range.begin, 1);
    EXPECT_GE(range.end, 5);
    EXPECT_LT(range.end, 7);
}

} // namespace
