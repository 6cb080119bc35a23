/*
 * Runs the find bar and the text finder against pages that hold a single frame, mostly by pen taps
 * and typing on a simulated display. Matches are counted through the bar or finder, while the
 * current one is read back from the frame, so a test sees the marks in the content and not the
 * bar's own idea of them. The fixture has to place the bar and wait for layout before a tap can
 * land on anything.
 */
#include "controls/text/FindBar.h"

#include "ControlTest.h"
#include "controls/fields/InputEdit.h"
#include "controls/text/CtrlTextEx.h"
#include "controls/text/TextFinder.h"
#include "foundation/Options.h"
#include "layout/Frame.h"
#include "shell/ShellIntegration.h"
#include "shell/WindowMgr.h"
#include "ui/LayoutLock.h"

namespace {

/// Shows one frame.
class FramePage : public TestPage {
public:
    ZQCFrame* GetCurFrame() const override { return frame; }

    ZQCFrame* frame = AddChild(std::make_unique<ZQCFrame>());
};

// The run of 500 characters between the two short texts keeps them from being in view together, so
// stepping from one to the other has to scroll.
class FindBarTest : public ControlTest {
protected:
    FindBarTest()
    {
        const LayoutLock lock;
        top = view.frame->Append(std::make_unique<ZQCCtrlTextEx>(u"aaaa AA"));
        view.frame->Append(std::make_unique<ZQCCtrlTextEx>(std::u16string(500, u'塔')));
        bottom = view.frame->Append(std::make_unique<ZQCCtrlTextEx>(u"bAa"));
        view.frame->Move(0, 30, 240, 230);
        // The option starts out set, which lets the close test see it being cleared.
        ZQCOptions::GetInstance().m_bFindBarShown = true;
        PlaceFindBar();
    }

    void SetUp() override
    {
        Repaint();
        // The wait stands here and not in the constructor because a fatal assertion needs a
        // function that returns void, and a failure in SetUp skips the test body.
        ASSERT_TRUE(display.RunUntil([this] {
            const LayoutLock lock;
            return !bottom->GetItemRect().IsEmpty();
        }));
    }

    /// Null without a current match.
    const ZQCCtrlTextEx* CurrentRun() const
    {
        // The frame reports through two pointers; the second one is needed for the call but is not
        // used.
        ZQCTextMatch* current = nullptr;
        ZQCTextMatch* first = nullptr;
        view.frame->GetNextLink(current, first);
        return current ? current->m_pRun : nullptr;
    }

    POINT OnBar(int x) const { return {x, bar.GetAbsRect().Centre().y}; }

    static constexpr int kClose = 14;
    static constexpr int kField = 100;
    static constexpr int kPrevious = 200;
    static constexpr int kNext = 226;

    FramePage& view = Push(std::make_unique<FramePage>());
    ZQCFindBar& bar = GetFindBar();
    ZQCCtrlTextEx* top = nullptr;
    ZQCCtrlTextEx* bottom = nullptr;
};

TEST_F(FindBarTest, SearchesAsTheUserTypesAndStepsWithoutWrapping)
{
    ASSERT_TRUE(display.Tap(OnBar(kField)).Type(u"aa").Run());
    EXPECT_TRUE(bar.IsSearchField(GetInputEditOwner()));
    bar.FindNext();
    EXPECT_EQ(CurrentRun(), top);
    // Case is ignored and matches do not overlap: "aaaa AA" gives 2 + 1 and "bAa" gives 1, so 4 in
    // all.
    EXPECT_EQ(bar.Find(nullptr), 4);

    // Five steps are more than the four matches allow. Had the search wrapped round, it would
    // stand in `top` again.
    for (int step = 0; step < 5; ++step)
        ASSERT_TRUE(display.Tap(OnBar(kNext)).Run());
    EXPECT_EQ(CurrentRun(), bottom);
    EXPECT_EQ(bottom->GetViewPos(), ViewPos::Inside);

    ASSERT_TRUE(display.Tap(OnBar(kPrevious)).Run());
    EXPECT_EQ(CurrentRun(), top);
    EXPECT_EQ(top->GetAbsRect().top, view.frame->GetViewRect()->top);
}

TEST_F(FindBarTest, AButtonActsOnlyWhereThePenWentDown)
{
    ASSERT_TRUE(display.Tap(OnBar(kField)).Type(u"aa").PenDown(OnBar(kNext)).PenUp(OnBar(kPrevious)).Run());
    EXPECT_EQ(GetInputEdit(), nullptr);
    // Typing marks the matches but makes none of them current, and neither button acted.
    EXPECT_EQ(CurrentRun(), nullptr);

    // With no current match, a step back begins at the last one, which lies in `bottom`.
    ASSERT_TRUE(display.Tap(OnBar(kPrevious)).Run());
    EXPECT_EQ(CurrentRun(), bottom);

    ASSERT_TRUE(display.Tap(OnBar(kClose)).Run());
    EXPECT_TRUE(bar.IsHidden());
    EXPECT_FALSE(ZQCOptions::GetInstance().m_bFindBarShown);
}

TEST_F(FindBarTest, AViewWithoutAFrameHasNoMatches)
{
    Manager().RemoveView(&view);
    EXPECT_EQ(bar.Find(nullptr, u"aa"), 0);
    bar.FindNext();
}

/// On a keypad phone the finder keeps to the view that it last searched.
class KeypadFinderTest : public ControlTest {
protected:
    KeypadFinderTest() : ControlTest(DeviceKind::Phone)
    {
        const LayoutLock lock;
        view.frame->Append(std::make_unique<ZQCCtrlTextEx>(u"aa aa"));
        view.frame->Move(0, 30, 240, 230);
    }

    const ZQCTextMatch* CurrentMatch() const
    {
        ZQCTextMatch* current = nullptr;
        ZQCTextMatch* first = nullptr;
        view.frame->GetNextLink(current, first);
        return current;
    }

    FramePage& view = Push(std::make_unique<FramePage>());
};

TEST_F(KeypadFinderTest, StepsOnlyWhileTheViewThatItSearchedLives)
{
    Repaint();
    ASSERT_EQ(GetTextFinder().MarkMatches(&view, u"aa"), 2);
    GetTextFinder().Next();
    const ZQCTextMatch* first = CurrentMatch();
    ASSERT_NE(first, nullptr);

    // Another object that stands where the view stood is not the view.
    ZQCWindowMgr::UnregisterObject(&view);
    // The address is the same but the registration is new. If the finder went by the address,
    // Next() would move on to the second "aa".
    ZQCWindowMgr::RegisterObject(&view);
    GetTextFinder().Next();
    EXPECT_EQ(CurrentMatch(), first);
}

} // namespace
