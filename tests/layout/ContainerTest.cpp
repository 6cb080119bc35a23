/*
 * Checks a container that lays out its children bit by bit, partly while it is painted and partly
 * on a thread. A test holds LayoutLock to look at a half-done layout, as the thread cannot take a
 * pass meanwhile, and releases it before waiting for the end. NeedReCalc is true here for a child
 * that has been laid out, so it shows how far the layout has come. Layouts that were interrupted,
 * scrolled or changed are compared, rectangle by rectangle, with ones made in one go.
 */
#include "LayoutTest.h"
#include "platform/window/Message.h"
#include "support/LayoutWatch.h"

namespace {

/// Paragraphs of text that say when their layout has ended.
class WatchedContainer : public LayoutWatch<ZQCContainer> {
public:
    WatchedContainer(int paragraphs)
    {
        SetFont(kFontContent);
        Move(0, 0, 240, 300);
        while (GetChildCount() < paragraphs)
            AddText(*this, 70);
    }
    // Stops the layout while the object is still whole. The bases are destroyed after this body,
    // and the thread must not be working on them then.
    ~WatchedContainer() override { StopCalc(); }
};

using ContainerTest = LayoutTest;

TEST_F(ContainerTest, ScrollsBeforeTheLayoutEndsAndEndsAsOnePassWould)
{
    WatchedContainer threaded(5000);
    MemoryDC screen({240, 300});
    {
        const LayoutLock lock;
        threaded.Paint(&screen);
        // The first paint has not come as far as the eleventh paragraph, yet the container can
        // already scroll.
        EXPECT_FALSE(threaded.GetChild(10)->NeedReCalc());
        EXPECT_EQ(threaded.Scroll(-1), -1);
    }
    // No lock is held here, so scrolling, keys and painting compete with the thread for the
    // container.
    for (int step = 0; step < 50; ++step) {
        threaded.Scroll(-40);
        threaded.OnKeyDown(VK_DOWN);
        threaded.Paint(&screen);
    }
    ASSERT_TRUE(threaded.WaitForLayout());

    WatchedContainer onePass(5000);
    // With a view this high everything is in sight, and one call lays out all 5000 paragraphs.
    onePass.Move(0, 0, 240, 10'000'000);
    LayOut(onePass);
    EXPECT_EQ(CollectRects(threaded), CollectRects(onePass));
    // The content ends 5 below the last paragraph, and the view takes 300 of it.
    EXPECT_EQ(threaded.GetMaxScroll(), onePass.GetChild(4999)->GetItemRect().bottom + 5 - 300);
}

TEST_F(ContainerTest, HandlersNeedNoLockOfTheirOwn)
{
    Box& picture = AddBox(frame, 100, 10);
    ZQCBlock& refilled = AddBlock(frame);
    while (frame.GetChildCount() < 5000)
        AddText(frame, 70).m_fInteractive = true;
    auto& last = static_cast<ZQCCtrlTextEx&>(*frame.GetChild(4999));
    // Changes the page from inside a key handler without taking the lock, while the layout is
    // under way: one child grows, a block is refilled and the last text is replaced.
    page->hook = [&](UINT message, WPARAM, LPARAM) {
        if (message != WM_KEYUP) return 0;
        picture.size.cy += 7;
        frame.AdjustPos(&picture);
        refilled.ClearContent();
        // The text's length follows the picture's height, 17 after the first key and 24 after the
        // second, so the block changes its size as well.
        AddText(refilled, picture.size.cy);
        last.SetText(u"末尾");
        ZQCTextMatch* first = nullptr;
        // The search finds the new text even if the layout has not reached it yet.
        EXPECT_EQ(frame.FindText(u"末尾", first), 1);
        return 0;
    };
    ZQCWindowMgr::Redraw();
    display.Key(VK_DOWN).Key(VK_RIGHT).Tap({50, 100}).Key(VK_DOWN).Key(VK_UP);
    ASSERT_TRUE(display.RunUntil([&] {
        const LayoutLock lock;
        return last.NeedReCalc();
    }));

    Show();
    const std::vector<RECT> rects = CollectRects(frame);
    // Throws the layout away and makes it anew. The one that was patched while it ran must have
    // come to the same rectangles.
    frame.ClearReCalc();
    Show();
    EXPECT_EQ(rects, CollectRects(frame));
}

TEST_F(ContainerTest, AHandlerMayTurnClearOrDestroyItInMidLayout)
{
    const LayoutLock lock;
    auto container = std::make_unique<WatchedContainer>(100);
    LayOut(*container);
    // The new width makes the lines break elsewhere, so the children's layout no longer counts.
    container->Move(0, 0, 200, 240);
    EXPECT_FALSE(container->GetChild(0)->NeedReCalc());
    LayOut(*container);
    container->ClearContent();
    EXPECT_EQ(container->GetMaxScroll(), 0);

    container = std::make_unique<WatchedContainer>(100);
    LayOut(*container);
    // The destructor stops the layout under the lock that this test still holds.
    container.reset();
}

TEST_F(ContainerTest, AStoppedLayoutGoesOnFromWhereItStoppedWhenResumedAlsoInANestedContainer)
{
    ZQCContainer outer;
    outer.SetFont(kFontContent);
    outer.Move(0, 0, 240, 300);
    WatchedContainer& inner = *outer.Append(std::make_unique<WatchedContainer>(3000));
    const auto isLaidOut = [&](int child) {
        const LayoutLock lock;
        return inner.GetChild(child)->NeedReCalc();
    };
    {
        // The thread cannot take a pass while the lock is held.
        const LayoutLock lock;
        LayOut(outer);
        ASSERT_TRUE(inner.GetChild(0)->NeedReCalc());
        outer.StopCalc();
        // Stopping the outer container reaches the nested one. For it the layout has ended, though
        // its last child has not been laid out.
        EXPECT_TRUE(inner.HasLayoutEnded());
    }
    EXPECT_FALSE(isLaidOut(2999));
    {
        const LayoutLock lock;
        LayOut(outer);
        EXPECT_FALSE(inner.GetChild(2999)->NeedReCalc()) << "a paint meanwhile lays out nothing";
        outer.ResumeCalc();
    }
    ASSERT_TRUE(inner.WaitForLayout());
    EXPECT_TRUE(isLaidOut(2999));
}

TEST_F(ContainerTest, TheThreadLaysOutWhatIsAppendedEvenWhenHidden)
{
    WatchedContainer container(0);
    AddBox(container, 10, 10);
    LayOut(container);
    ASSERT_TRUE(container.WaitForLayout());

    // Put on the line of the first box after that line was finished, so the line must be laid out
    // again.
    const Box& sameLine = AddBox(container, 10, 20, Flow::Inline);
    AddBox(container, 10, 1000);
    container.SetFrameCalcThreaded();
    {
        const LayoutLock lock;
        LayOut(container);
        // Once the thread has the layout, LayOut leaves the new boxes to it.
        EXPECT_EQ(sameLine.measured, 0);
        container.Hide();
    }
    ASSERT_TRUE(container.WaitForLayout());
    // The line is now 20 high, from 5 to 25. The first box stands on its bottom and so moves down
    // to 25 - 10 = 15. The next line follows after a gap of 10, at 35.
    EXPECT_THAT(
        CollectRects(container),
        testing::ElementsAre(RECT::At(6, 15, 10, 10), RECT::At(16, 5, 10, 20), RECT::At(6, 35, 10, 1000)));
}

TEST_F(ContainerTest, ALayoutBelowTheViewLeavesTheScreenAlone)
{
    while (frame.GetChildCount() < 5000)
        AddText(frame, 70);
    const ZQCObject& last = *frame.GetChild(4999);
    // Counted before the redraw, so the first paint is part of the difference.
    const int presents = display.GetPresentCount();
    ZQCWindowMgr::Redraw();
    ASSERT_TRUE(display.RunUntil([&] {
        const LayoutLock lock;
        return last.NeedReCalc();
    }));
    ASSERT_TRUE(display.Run());

    // The thumb is as short as it gets within the first few screens, and from there on nothing that
    // shows changes until the end.
    EXPECT_LT(display.GetPresentCount() - presents, 20);
    EXPECT_EQ(frame.GetMaxScroll(), last.GetItemRect().bottom + 5 - Scale(kViewHeight));
}

TEST_F(ContainerTest, OnlyAHomePageIsLaidOutWhileHidden)
{
    for (const bool home : {false, true}) {
        WatchedContainer container(1);
        container.m_fHomePage = home;
        container.Hide();
        LayOut(container);
        EXPECT_EQ(container.GetChild(0)->NeedReCalc(), home);
    }
}

TEST_F(ContainerTest, AChangeOfHeightKeepsTheLayoutAndTheOffsetInRange)
{
    const Box& box = AddBox(frame, 10, 390);
    Show();
    frame.ScrollToBottom();
    // The content is 5 + 390 + 5 = 400 high and the view 300, which leaves 100 to scroll. At a
    // height of 360 only 40 are left, and the offset is pulled back to that.
    EXPECT_EQ(frame.GetScrollPos(), -100);

    frame.Move(0, 0, 240, 360);
    Show();
    EXPECT_EQ(frame.GetScrollPos(), -40);
    EXPECT_EQ(box.measured, 1);

    // Makes a Move to the same size start afresh: the box is measured again and the offset returns
    // to 0.
    frame.m_fForceReLayout = true;
    frame.Move(0, 0, 240, 360);
    Show();
    EXPECT_EQ(frame.GetScrollPos(), 0);
    EXPECT_EQ(box.measured, 2);
}

TEST_F(ContainerTest, TheFocusSurvivesInsertionsAndDeletions)
{
    const std::vector<Box*> rows = AddRows(3, 20);
    Show();
    frame.SetFocusIndex(2);
    // The focus belongs to the row, not to the index, so a child put before it turns 2 into 3.
    EXPECT_EQ(frame.AddChild(std::make_unique<Box>(10, 5), ChildOrder::First), 0);
    EXPECT_EQ(frame.GetFocusIndex(), 3);

    // Four children have the indexes 0 to 3, so there is nothing to delete at 4.
    EXPECT_FALSE(frame.DeleteChildAt(4));
    EXPECT_TRUE(frame.DeleteChildAt(1));
    EXPECT_EQ(frame.GetFocusObj(), rows[2]);
    // This is the focused row itself. The focus passes to the one before it.
    EXPECT_TRUE(frame.DeleteChildAt(2));
    EXPECT_EQ(frame.GetFocusObj(), rows[1]);
    Show();
    // The inserted box reaches from 5 to 10, and the gap of 10 puts the row at 20.
    EXPECT_EQ(rows[1]->GetItemRect().top, 20);
}

TEST_F(ContainerTest, TheFocusBlockTakesTheFocusOnlyWhileItExists)
{
    AddBox(frame, 10, 10);
    ZQCBlock& outer = AddBlock(frame);
    ZQCBlock& block = AddBlock(outer);
    AddBox(block, 10, 10);
    frame.m_pFocusBlock = &block;
    Show();
    EXPECT_TRUE(block.HasFocus());

    // Destroys `block` with its parent while m_pFocusBlock was set to it. The layout that follows
    // must not give the focus to a block that is gone.
    outer.ClearContent();
    frame.LoseFocus();
    frame.ClearReCalc();
    Show();
    EXPECT_EQ(frame.GetFocusIndex(), ZQCBlock::kNoChild);
}

TEST_F(ContainerTest, ARemovedBlockLetsGoOfItsHookAtOnce)
{
    int released = 0;
    // The hook sits one block deeper than what is cleared, so letting go has to reach nested
    // blocks, and exactly once.
    AddBlock(AddBlock(frame)).SetInlineHook({nullptr, [&](ZQCInlineHook*) { ++released; }});
    frame.ClearContent();
    EXPECT_EQ(released, 1);
}

} // namespace
