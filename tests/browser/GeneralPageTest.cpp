/*
 * Drives a page holder through a test display and checks how it turns pages, keeps scroll
 * positions, lays out in the background, repaints after a scroll and lets go of everything at
 * exit. The base fixture pushes one page window, and tests add frames to it, queue pen, key or
 * callback steps and then run them. Layout threads work on the same frames as the test, so code
 * that reads or builds a tree while a layout may be under way holds a LayoutLock. Derived fixtures
 * start from a long scrolled article or from a start page with tabs.
 */
#include "browser/GeneralPage.h"

#include "browser/home/HomeFrame.h"
#include "controls/ComboBox.h"
#include "controls/DatePicker.h"
#include "controls/fields/CtrlField.h"
#include "controls/fields/InputEdit.h"
#include "controls/text/CtrlTextEx.h"
#include "foundation/Format.h"
#include "platform/controls/MonthCalendar.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/system/Screen.h"
#include "platform/window/Keys.h"
#include "platform/window/Message.h"
#include "platform/window/Window.h"
#include "support/LayoutWatch.h"
#include "support/UiTest.h"
#include "ui/ItemData.h"
#include "ui/LayoutLock.h"
#include "ui/Messages.h"
#include "ui/PageLoans.h"
#include "ui/ViewCommand.h"

#include <thread>

namespace {

/// Turns its pages as the browser view does, and notes what its controls report.
class Pages final : public ZQCGeneralPage {
public:
    // Acts on a message first and then hands it to the base class in every case, so the base still
    // sees the ones noted here. The picked tab's index is in the low word of lParam.
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETTINGCHANGE) ReLayout();
        if (message == WM_PAGE_BACK) GoBack();
        if (message == WM_PAGE_FORWARD) GoForward();
        if (message == WM_TAB_SELCHANGE) pickedTabs.push_back(LOWORD(lParam));
        return ZQCGeneralPage::WndProc(message, wParam, lParam);
    }

    // Copies only data that holds a page command. After any other activation the command of an
    // earlier click is still there, so a check of it proves something only if the click was meant
    // to change it.
    void OnItemActivate(ZQCObject*, ZQCItemData* data) override
    {
        if (const auto* item = ItemAs<ItemPageCommand>(data)) command = *item;
    }

    // The clip is read before the base class paints, so the list holds the area that each paint
    // was asked to cover. WerePartial tells partial from full paints by it.
    void Paint(HDC hdc) override
    {
        paintClips.push_back(GetClipBox(hdc));
        ZQCGeneralPage::Paint(hdc);
    }

    std::vector<int> pickedTabs;
    ItemPageCommand command;
    /// The clip of each paint since the test last cleared it.
    std::vector<RECT> paintClips;

private:
    // Fills the page area, so the drag distances in the tests are measured against the full page
    // width.
    void OnCreate() override { Move(0, 0, GetPageSize().cx, GetPageSize().cy); }
};

using WatchedFrame = LayoutWatch<ZQCFrame>;

class GeneralPageTest : public UiTest {
protected:
    // The reference is taken before the pointer is moved into the page holder, which owns the
    // frame from then on. The new page also becomes the current one: after two calls the index is
    // 1.
    template <typename T = ZQCFrame>
    T& AddFrame()
    {
        auto owned = std::make_unique<T>();
        T& frame = *owned;
        frame.m_fDrawBackground = true;
        pages.AddPage(std::move(owned));
        return frame;
    }

    // The lock covers the insertion because a layout thread may be walking the parent's children
    // at that moment.
    static void AddText(ZQCBlock& parent, std::u16string_view text)
    {
        const LayoutLock lock;
        parent.AddChild(std::make_unique<ZQCCtrlTextEx>(text));
    }

    // Initialised before any member of a derived fixture, which is what lets those add their
    // frames in their own member initialisers.
    Pages& pages = Push(std::make_unique<Pages>());
};

// The limit is pinned from both sides: moving 96 pixels stays on the page and 97 turns it, as two
// fifths of a 240 pixel width would have it. A drag to the right goes back a page, one to the left
// goes forward.
TEST_F(GeneralPageTest, ADragTurnsThePageBeyondTwoFifthsOfTheWidth)
{
    AddText(AddFrame(), u"第一页");
    AddText(AddFrame(), u"第二页");
    // Queues the whole gesture, with a stop halfway and at one height so that it is purely
    // horizontal, then runs it and gives the index it ended on.
    const auto drag = [&](int from, int to) {
        display.PenDown({from, 200}).PenMove({(from + to) / 2, 200}).PenMove({to, 200});
        EXPECT_TRUE(display.PenUp({to, 200}).Run());
        return pages.GetCurIndex();
    };

    EXPECT_EQ(drag(10, 106), 1);
    // 150 pixels is well past the limit, so only the missing next page can keep the index at 1.
    EXPECT_EQ(drag(200, 50), 1) << "there is no page ahead";
    EXPECT_EQ(drag(10, 107), 0);
    EXPECT_EQ(drag(200, 103), 1);
    // Pen down and up on one spot must not count as a turn.
    EXPECT_TRUE(display.Tap({200, 200}).Run());
    EXPECT_EQ(pages.GetCurIndex(), 1);
}

TEST_F(GeneralPageTest, APageKeepsItsScrollPositionOverAVisitToTheStartPage)
{
    AddFrame<ZQCHomeFrame>().AddTab({.m_strTitle = u"首页"});
    ZQCFrame& article = AddFrame();
    for (int line = 0; line < 40; ++line)
        AddText(article, Format(u"第%d行", line));
    // The layout is finished first so that the forty lines have their heights when the scroll is
    // made. Positions are negative further down: -100 shows the content 100 pixels below its
    // start.
    display.Then([&] {
        article.FinishCalc();
        article.Scroll(-100);
        pages.GoBack();
    });
    display.Then([&] { pages.GoForward(); });

    ASSERT_TRUE(display.Run());
    EXPECT_EQ(article.GetScrollPos(), -100);
    EXPECT_GT(article.GetItemRect().top, 0) << "below the title bar";
    EXPECT_EQ(pages.GetPage(0)->GetItemRect().top, 0) << "its tabs in the title bar's place";
}

// Breaks off a layout by leaving the page, then compares the resumed result with a frame that was
// laid out in one go.
TEST_F(GeneralPageTest, APageThatIsLeftInMidLayoutGoesOnWhenItIsShownAgain)
{
    WatchedFrame& article = AddFrame<WatchedFrame>();
    // Belongs to no page holder, so nothing interrupts its layout and its positions can serve as
    // the expected ones.
    ZQCFrame reference;
    for (ZQCFrame* frame : {static_cast<ZQCFrame*>(&article), &reference}) {
        for (int line = 0; line < 2000; ++line)
            AddText(*frame, Format(u"第%d行，一段足够长的文字，好让它折成两行或更多行", line));
    }
    // Despite its name, NeedReCalc is read here as true once a child has been laid out: the checks
    // below want false for the last line after the interruption and true when the layout is
    // complete.
    const auto isLaidOut = [&](int child) {
        const LayoutLock lock;
        return article.GetChild(child)->NeedReCalc();
    };
    {
        // Its thread cannot take a pass while the lock is held, so leaving is all that can end it.
        const LayoutLock lock;
        // Painting into a bitmap is enough to get the layout going, without running the display
        // and so without giving it time to finish.
        MemoryDC screen(GetPageSize());
        article.Paint(&screen);
        // The new page becomes current, which is how the article is left.
        AddFrame();
        EXPECT_TRUE(article.HasLayoutEnded());
    }
    EXPECT_FALSE(isLaidOut(1999));

    pages.GoBack();
    ASSERT_TRUE(display.Run());
    ASSERT_TRUE(article.WaitForLayout());
    EXPECT_TRUE(isLaidOut(1999));
    // The lines wrap, so positions agree only if the reference has the article's width before it
    // is laid out.
    reference.Move(0, 0, article.GetItemRect().Width(), article.GetItemRect().Height());
    reference.FinishCalc();
    const LayoutLock lock;
    for (int line = 0; line < 2000; line += 1999)
        EXPECT_EQ(article.GetChild(line)->GetItemRect(), reference.GetChild(line)->GetItemRect()) << line;
}

TEST_F(GeneralPageTest, AtExitAPageLeftToTheSystemHasStoppedItsLayoutsAndLeftTheRegistry)
{
    WatchedFrame& article = AddFrame<WatchedFrame>();
    // A section with a layout of its own, as a tab's page has.
    auto& section = *article.Append(std::make_unique<LayoutWatch<ZQCContainer>>());
    // Appended before any text, the section is the article's first child. It needs a size of its
    // own to lay out its lines.
    section.Move(0, 0, GetPageSize().cx, GetPageSize().cy);
    for (ZQCBlock* parent : {static_cast<ZQCBlock*>(&section), static_cast<ZQCBlock*>(&article)}) {
        for (int line = 0; line < 2000; ++line)
            AddText(*parent, Format(u"第%d行，一段足够长的文字，好让它折成两行或更多行", line));
    }
    {
        // Their threads cannot take a pass while the lock is held, so only the exit can end their layouts.
        const LayoutLock lock;
        MemoryDC screen(GetPageSize());
        article.Paint(&screen);
        // Makes sure that the registry knew the article, so that the opposite answer after the
        // exit means something.
        ASSERT_TRUE(ZQCWindowMgr::IsObjectAlive(&article));

        ASSERT_EQ(PageLoans::CountWithin(article), 2) << "a layout thread each";
        // With LeaveToSystem the window manager's instance goes but the page objects stay
        // allocated. That is why the article can still be questioned below and why the test
        // deletes it itself.
        ZQCWindowMgr::DestroyInstance(PageMemory::LeaveToSystem);
        EXPECT_TRUE(article.HasLayoutEnded());
        EXPECT_TRUE(section.HasLayoutEnded()) << "the section's own layout";
        EXPECT_EQ(PageLoans::CountWithin(article), 0);
    }
    EXPECT_FALSE(ZQCWindowMgr::IsObjectAlive(&article));
    // The section and 2000 lines of text make 2001.
    EXPECT_EQ(article.GetChildCount(), 2001) << "left whole";
    // As the system would take it back.
    delete &article;
}

// Sets up three things outside the form that refer back into it, proves that each is there, and
// expects the exit to undo them all while the form itself still exists.
TEST_F(GeneralPageTest, AtExitAPageLeftToTheSystemLetsGoOfTheEditWindowAndTheCalendar)
{
    ZQCFrame& form = AddFrame();
    ZQCDatePicker& picker = *form.Append(std::make_unique<ZQCDatePicker>());
    ZQCCtrlField& field = *form.Append(std::make_unique<ZQCCtrlField>());
    field.SetItemData(MakeItemData(ItemFormInput{}));
    // The form is laid out before its controls are used, so the edit window and the calendar open
    // on controls that have their places.
    display.Then([&] { form.FinishCalc(); });
    ASSERT_TRUE(display.Run());

    // The field has to be active before the paste target is remembered, since it is the field that
    // the paste should go to.
    field.SetFocus();
    field.Activate(true);
    RememberPasteTarget();
    ASSERT_TRUE(picker.Open());
    ASSERT_EQ(GetInputEditOwner(), &field);
    ASSERT_NE(FindWindow(kMonthCalendarClass), nullptr);
    ASSERT_EQ(PageLoans::CountWithin(form), 3) << "the edit window, the paste and the calendar";

    // The form is not deleted here, so no destructor of its controls can do the letting go; the
    // exit has to do it.
    ZQCWindowMgr::DestroyInstance(PageMemory::LeaveToSystem);
    EXPECT_EQ(GetInputEdit(), nullptr);
    EXPECT_EQ(g_pPasteField, nullptr);
    EXPECT_EQ(FindWindow(kMonthCalendarClass), nullptr);
    EXPECT_EQ(PageLoans::CountWithin(form), 0);
    delete &form;
}

TEST_F(GeneralPageTest, AnOpenListGetsThePenBeforeTheFrameBelowIt)
{
    ZQCComboBox& box = *AddFrame().Append(std::make_unique<ZQCComboBox>());
    // Ties the list to the page holder, through which the pen arrives, so that an open list can
    // take it ahead of the frame.
    box.GetList().SetHostPage(&pages);
    for (const char16_t* caption : {u"甲", u"乙", u"丙"})
        box.AddItem(caption);
    // Puts the first caption on the closed box. The first click below therefore opens the list,
    // and the second picks from it.
    box.SelectIndex(0);

    ASSERT_TRUE(display.Click(u"甲").Click(u"丙").Run());
    EXPECT_EQ(box.GetSelectedItem()->m_strCaption, u"丙");
    // This caption was neither selected nor picked, so it could only show in a list that is still
    // open.
    EXPECT_FALSE(display.Shows(u"乙"));
}

/// A long page, and the screen after each paint beside what a full paint of the same state shows.
class ScrollPaintTest : public GeneralPageTest {
protected:
    // The article is a member and exists by the time this body runs. The run is checked with
    // EXPECT_TRUE because a fatal assertion returns from its function, which a constructor does
    // not allow.
    ScrollPaintTest()
    {
        LoadSkin();
        for (int line = 0; line < 60; ++line)
            AddText(article, Format(u"第%d行，一段足够长的文字，好让它折成两行或更多行", line));
        display.Then([&] { article.FinishCalc(); });
        EXPECT_TRUE(display.Run());
    }

    // Two shots are equal only if both every pixel and every text with its position agree, in the
    // same order.
    struct Shot {
        std::vector<COLORREF> pixels;
        std::vector<std::u16string> texts;
        bool operator==(const Shot&) const = default;
    };

    Shot TakeShot() const
    {
        Shot shot;
        const RECT screen = GetScreenRect();
        for (int y = screen.top; y < screen.bottom; ++y) {
            for (int x = screen.left; x < screen.right; ++x)
                shot.pixels.push_back(display.Pixel({x, y}));
        }
        for (const ScreenText& text : display.Texts())
            shot.texts.push_back(Format(u"%d,%d %s", text.rect.left, text.rect.top, text.text));
        return shot;
    }

    /// Whether the paints since the last call all left part of the window alone.
    bool WerePartial()
    {
        const RECT all = GetClientRect(ZQCWindowMgr::GetMainWindow());
        // An empty list gives false, so a step that painted nothing is not taken for a partial
        // paint. A single clip equal to the whole client area is enough for false as well.
        const bool partial =
            !pages.paintClips.empty() &&
            std::ranges::none_of(pages.paintClips, [&](const RECT& clip) { return clip == all; });
        pages.paintClips.clear();
        return partial;
    }

    /// Checks what shows against a full paint, which it then leaves on the screen.
    void ExpectAsFullPaint(const std::string& when)
    {
        // Has to be taken before the redraw, which replaces what the partial paint left on the
        // screen.
        const Shot shown = TakeShot();
        ZQCWindowMgr::RedrawNow();
        EXPECT_TRUE(shown == TakeShot()) << when;
        // Drops the clip of the full paint made here, which would otherwise make the next
        // WerePartial false.
        pages.paintClips.clear();
    }

    ZQCFrame& article = AddFrame();
};

// Moves the pen up in twelve steps of 15 pixels, from 260 to 80, and compares the screen with a
// full paint after each.
TEST_F(ScrollPaintTest, APenDragMovesThePixelsAndShowsWhatAFullPaintWould)
{
    int paintedPartly = 0;
    display.PenDown({120, 260});
    for (int step = 1; step <= 12; ++step) {
        // The step number is captured by value because the callbacks run only in the later Run,
        // when the loop is over. WerePartial comes first in them, as ExpectAsFullPaint clears the
        // clips.
        display.PenMove({120, 260 - 15 * step}).Then([&, step] {
            paintedPartly += WerePartial();
            ExpectAsFullPaint(Format("step %d at %d", step, article.GetScrollPos()));
        });
    }
    // Lifting the pen can leave the article moving by a timer. Its end is awaited, so the last
    // comparison sees a page at rest.
    display.PenUp({120, 80}).WaitUntil([&] { return !ZQCWindowMgr::FindTimer(&article, ToParam(&article)); });
    ASSERT_TRUE(display.Run());
    EXPECT_GE(paintedPartly, 10) << "all but the move that starts the drag";
    // The pen covers 180 pixels; the looser limit leaves room for the part that goes into starting
    // the drag.
    EXPECT_LT(article.GetScrollPos(), -150);
    ExpectAsFullPaint("after the flick");
}

// A scroll may be painted by moving pixels only while nothing else has been asked for. Each case
// slips one request in between the scroll and its paint and says whether the paint may still be
// partial.
TEST_F(ScrollPaintTest, AnythingElseAskedForBeforeThePaintGetsTheFullOne)
{
    struct Case {
        const char* name;
        std::function<void()> between;
        bool partial;
    };
    // Only has to be a different container from the article; it is on no page.
    const ZQCContainer other;
    const std::vector<Case> cases{
        {"nothing", [] {}, true},
        {"another scroll, which adds up",
         [&] {
             // Together with the 23 pixels scrolled before it this makes 30, which a single
             // partial paint must cover.
             article.Scroll(-7);
             ZQCWindowMgr::RedrawScrolled(article);
         },
         true},
        {"a redraw from another thread", [] { std::thread([] { ZQCWindowMgr::Redraw(); }).join(); }, false},
        {"a redraw", [] { ZQCWindowMgr::Redraw(); }, false},
        {"a paint of the window", [] { InvalidateRect(ZQCWindowMgr::GetMainWindow()); }, false},
        {"a scroll of another container", [&] { ZQCWindowMgr::RedrawScrolled(other); }, false},
        {"a layout still to come", [&] { article.ClearReCalc(); }, false},
    };

    for (const Case& test : cases) {
        display.Then([&] {
            // Clears the clips inside the step, so paints left over from the previous case do not
            // count towards this one.
            pages.paintClips.clear();
            article.Scroll(-23);
            ZQCWindowMgr::RedrawScrolled(article);
            test.between();
        });
        ASSERT_TRUE(display.Run()) << test.name;
        EXPECT_EQ(WerePartial(), test.partial) << test.name;
        // A layout that the case started may still be moving things; the full paint is compared after it.
        ASSERT_TRUE(display.WaitUntil([&] { return article.IsLayoutSettled(); }).Run()) << test.name;
        ExpectAsFullPaint(test.name);
    }
}

class HomeFrameTest : public GeneralPageTest {
protected:
    HomeFrameTest()
    {
        home.AddTab({.m_strTitle = u"首页"});
        // A tab without a title is not kept: four calls give three tabs, so the next two have the
        // indices 1 and 2.
        home.AddTab({.m_strTitle = u""});
        home.AddTab({.m_nType = 4, .m_strTitle = u"新闻"});
        home.AddTab({.m_nType = 3, .m_strTitle = u"知道"});
    }

    ZQCHomeFrame& home = AddFrame<ZQCHomeFrame>();
};

// The current tab is the one that SetURL and AddText build into, the selected one is what shows
// and whose address is given. Changing the first must not disturb the second.
TEST_F(HomeFrameTest, BuildsIntoTheCurrentTabAndShowsTheSelectedOne)
{
    EXPECT_EQ(home.GetTabCount(), 3);
    home.SetURL(u"first.example/a");
    AddText(home, u"头条");
    home.SetCurTabIndex(1);
    home.SetURL(u"second.example/b");
    AddText(home, u"快讯");

    ASSERT_TRUE(display.WaitFor(u"头条").Run());
    EXPECT_FALSE(display.Shows(u"快讯"));
    EXPECT_EQ(home.GetURLParts()->host, u"first.example");

    // With true the selection is made silently, which the empty list of picked tabs confirms at
    // the end.
    home.SelectTab(1, true);
    ZQCWindowMgr::Redraw();
    ASSERT_TRUE(display.WaitFor(u"快讯").Run());
    EXPECT_FALSE(display.Shows(u"头条"));
    EXPECT_EQ(home.GetURLParts()->host, u"second.example");
    EXPECT_TRUE(pages.pickedTabs.empty());
}

TEST_F(HomeFrameTest, TheSearchBoxFollowsTheTabAndNextTabWrapsAround)
{
    // Tab 2 was added with type 3, and that type is what the search command must carry. With false
    // the selection is reported to the page.
    home.SelectTab(2, false);
    ASSERT_TRUE(display.Click(u"搜索答案、回答问题").Run());
    EXPECT_EQ(pages.command.command, ViewCommand::Search);
    EXPECT_EQ(pages.command.searchType, 3);

    ASSERT_TRUE(display.Click(u"书签").Run());
    EXPECT_EQ(pages.command.command, ViewCommand::Bookmarks);

    home.NextTab();
    // The 2 comes from SelectTab, the 0 from NextTab, which goes from the last tab to the first.
    EXPECT_EQ(pages.pickedTabs, (std::vector{2, 0}));
}

TEST_F(HomeFrameTest, OnlyTheFirstTwoTabsShowAPlaceholder)
{
    home.ShowUpdating(1);
    home.ShowUpdating(2);
    home.SelectTab(1, true);
    ASSERT_TRUE(display.WaitFor(u"欢迎进入塔诺新闻中心").WaitFor(u"正在更新").Run());
    EXPECT_EQ(home.GetTabFrame(2)->GetChildCount(), 0);
}

TEST_F(HomeFrameTest, MarksTheOtherTabsOfAnotherGeneration)
{
    home.GetTabRecord(2)->m_nGeneration = 1;
    // Tab 0 is the one named in the call and is left out. Tab 2 was given generation 1 and
    // matches, so only tab 1, which still has its initial generation, gets marked.
    home.MarkTabsChanged(0, 1);
    EXPECT_FALSE(home.GetTabRecord(0)->m_fChanged);
    EXPECT_TRUE(home.GetTabRecord(1)->m_fChanged);
    EXPECT_FALSE(home.GetTabRecord(2)->m_fChanged);
}

// The start page scrolls in its selected tab, which keeps the line at the top of the view as the screen
// turns.
TEST_F(HomeFrameTest, TheSelectedTabKeepsTheLineAtTheTopOfTheViewTurnedBothWays)
{
    for (int line = 0; line < 200; ++line)
        AddText(home, Format(u"第%d行，有一些字 and some words", line));
    ZQCFrameBase& tab = *home.GetSelectedFrame();
    const auto distanceFromTop = [&] {
        const LayoutLock lock;
        return tab.GetChild(120)->GetAbsRect().top - tab.GetAbsRect().top;
    };
    display.Then([&] {
        tab.FinishCalc();
        tab.Scroll(-distanceFromTop());
    });
    ASSERT_TRUE(display.Run());
    ASSERT_EQ(distanceFromTop(), 0);

    // The second turn brings back the first orientation, so both changes of width are covered.
    for (int turn = 0; turn < 2; ++turn) {
        display.Then(RotateScreen);
        // Both conditions are needed: the distance can still be zero from before the turn, while
        // the new layout has yet to move the lines.
        EXPECT_TRUE(display.RunUntil([&] { return tab.IsLayoutSettled() && distanceFromTop() == 0; }))
            << "turn " << turn << ": the line is " << distanceFromTop() << " below the top";
    }
}

// With its tabs cleared the start page has no frame to pass a call on to. Each call must simply
// return, and a child offered to it is refused with kNoChild.
TEST_F(HomeFrameTest, TakesEveryCallWhileItHasNoTab)
{
    home.ClearContent();
    home.SetURL(u"first.example/a");
    home.SelectTab(0, true);
    home.NextTab();
    home.ShowUpdating(ZQCFrame::kNoTab);
    home.ClearFrameCalc();
    home.ScrollToBottom();
    EXPECT_EQ(home.AddChild(std::make_unique<ZQCCtrlTextEx>(u"无处")), ZQCBlock::kNoChild);
    EXPECT_EQ(home.GetURLParts(), nullptr);
    EXPECT_TRUE(display.WaitFor(u"书签").Key(VK_DOWN).Key(VK_RIGHT).Tap({100, 200}).Run());
}

} // namespace
