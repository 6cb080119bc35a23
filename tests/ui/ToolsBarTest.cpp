/*
 * Works a tools bar with simulated pen and key input and checks the commands that its page
 * records, the texts on the display and the position of its progress. The fixture creates the bar
 * on the test's page. Input is chained on the display and worked off by Run or RunUntil, so a test
 * can slip a step between a press and its release. Shows repaints and runs the display before it
 * looks, which also works off input still waiting.
 */
#include "ui/softkeys/ToolsBar.h"

#include "platform/kernel/CodePage.h"
#include "platform/window/Window.h"
#include "shell/menu/ButtonBar.h"
#include "shell/menu/MenuBar.h"
#include "support/UiTest.h"
#include "ui/FontMgr.h"
#include "ui/ViewCommand.h"
#include "ui/softkeys/CtrlProgress.h"
#include "ui/softkeys/CtrlText.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The points at y 310 lie on the bar. kAboveBar has the x of the home button but lies off the bar,
// so a release there leaves the button upwards.
constexpr POINT kLeftKey{20, 310};
constexpr POINT kRightKey{220, 310};
constexpr POINT kHomeButton{60, 310};
constexpr POINT kBackButton{100, 310};
constexpr POINT kNewButton{180, 310};
constexpr POINT kAboveBar{60, 100};

class ToolsBarTest : public UiTest {
protected:
    bool Shows(std::u16string_view text)
    {
        ZQCWindowMgr::Redraw();
        display.Run();
        return display.Shows(text);
    }

    ZQCButtonBar& AddButtons()
    {
        // A right key displaces the buttons, so the bar is put in its single-key form before they
        // are added.
        bar.SetSingleKey();
        return *bar.AddStatusItem(std::make_unique<ZQCButtonBar>(MakeBrowserButtons()));
    }

    ZQCToolsBar& bar = page->CreateToolsBar();
};

TEST_F(ToolsBarTest, AKeyFiresOnlyWhenItIsSetAndReleasedWhereItWasPressed)
{
    // Neither key has a button yet, so these presses must leave no command behind.
    display.Key(VK_F1).Key(VK_F2).Run();
    bar.SetLeftButton(u"保存", 1);
    bar.SetRightButton(u"返回", 2);
    // None of these presses may fire: one ends on the other key, one ends above the bar, and the
    // third has its page deactivated before the pen comes up.
    display.PenDown(kLeftKey).PenUp(kRightKey).PenDown(kRightKey).PenUp(kAboveBar);
    display.PenDown(kLeftKey).Then([&] { page->Deactivate(); }).PenUp(kLeftKey).Run();
    EXPECT_THAT(page->commands, IsEmpty());

    // The commands are the numbers given with the buttons: the tap on the left key sends 1 and
    // VK_F2 sends 2.
    display.Tap(kLeftKey).Key(VK_F2).Run();
    EXPECT_THAT(page->commands, ElementsAre(1, 2));

    // The single-key form drops the right button altogether: its caption goes, and VK_F2 adds
    // nothing to the commands.
    bar.SetSingleKey();
    EXPECT_FALSE(Shows(u"返回"));
    display.Key(VK_F2).Run();
    EXPECT_THAT(page->commands, ElementsAre(1, 2));
}

TEST_F(ToolsBarTest, ARightKeySetWhileTheMenuIsOpenStays)
{
    ZQCMenuBar menu{{u"帮助", 5}};
    bar.SetLeftButton(u"菜单", menu);
    bar.SetRightButton(u"切换", 1);
    // The right key changes between the two F1 presses, while the menu is up. Its new caption has
    // to outlast the menu and not give way to the one set before.
    display.Key(VK_F1).Then([&] { bar.SetRightButton(u"返回", 2); }).Key(VK_F1).Run();
    EXPECT_TRUE(Shows(u"返回"));
}

TEST_F(ToolsBarTest, OnATouchScreenARightCaptionHidesTheStatusItem)
{
    bar.SetStatusText(u"就绪");
    bar.SetRightButton(u"返回", 2);
    EXPECT_FALSE(Shows(u"就绪"));
    // An icon in place of the caption leaves room for the status text again, though the command
    // stays the same.
    bar.SetRightIcon(u"icon_menu_cancel", 2);
    EXPECT_TRUE(Shows(u"就绪"));

    bar.SetProgressText(u"连接服务器");
    // The bar takes turns between two items here: one call leads from the status text to the
    // progress text, the next one back.
    bar.NextStatusText();
    EXPECT_TRUE(Shows(u"连接服务器"));
    bar.NextStatusText();
    EXPECT_TRUE(Shows(u"就绪"));
}

class KeypadToolsBarTest : public UiTest {
protected:
    KeypadToolsBarTest() : UiTest(DeviceKind::Phone) {}
};

TEST_F(KeypadToolsBarTest, TheStatusItemShowsBesideACaption)
{
    ZQCToolsBar& bar = page->CreateToolsBar();
    bar.SetRightButton(u"返回", 2);
    bar.SetStatusText(u"就绪");
    ZQCWindowMgr::Redraw();
    display.Run();
    EXPECT_TRUE(display.Shows(u"就绪"));
    EXPECT_TRUE(display.Shows(u"返回"));
}

// A keypad phone always shows its status text; a tip takes the room beside it, shortened when it does not
// fit.
TEST_F(KeypadToolsBarTest, TheStatusTextSitsAtTheLeftAndATipTakesTheRoomBesideIt)
{
    ZQCToolsBar& bar = page->CreateToolsBar();
    bar.SetLeftButton(u"菜单", 1);
    bar.SetRightButton(u"退出", 2);
    bar.ShowTip(u"按(3)键切换窗口", Milliseconds{60'000});
    // The tip has to end before the strip of the right key on a screen 240 wide.
    const int right = 240 - ZQCToolsBar::GetKeyWidth();
    for (const std::u16string_view status : {u"0 K/秒", u"585 K/秒", u"一二三四五六七"}) {
        SCOPED_TRACE(WideToUtf8(status));
        bar.SetStatusText(status);
        ZQCWindowMgr::Redraw();
        display.Run();
        const std::optional<ScreenText> shown = display.FindText(status);
        // Looks for the beginning only, since a shortened tip no longer holds its full text.
        const std::optional<ScreenText> tip = display.FindText(u"按(");
        ASSERT_TRUE(shown && tip);
        EXPECT_LT(shown->rect.left, ZQCToolsBar::GetKeyWidth() + 4);
        EXPECT_LE(shown->rect.right, tip->rect.left);
        EXPECT_LE(tip->rect.right, right);
        // Comparing the two conditions checks both ways: beside the shortest status the tip must
        // be whole, and beside the two longer ones it must be cut.
        EXPECT_EQ(tip->text == u"按(3)键切换窗口", status == u"0 K/秒") << WideToUtf8(tip->text);
    }
    bar.ShowTip(u"", Milliseconds{1});
    // The bar itself still exists and goes on showing its status; the wait is for the window
    // manager to stop counting it as alive once the tip has run out.
    EXPECT_TRUE(display.RunUntil([&] { return !ZQCWindowMgr::IsObjectAlive(&bar); }));
    EXPECT_FALSE(display.Shows(u"按("));
    EXPECT_TRUE(display.Shows(u"一二三四五六七"));
}

TEST_F(ToolsBarTest, ALabelAddsItsPaddingOnceToItsText)
{
    ZQCCtrlText& label = *page->AddChild(std::make_unique<ZQCCtrlText>());
    label.SetText(u"就绪");
    ZQCWindowMgr::Redraw();
    display.Run();
    const int text = ZQCFontMgr::GetInstance().GetTextExtent(label.m_nFontCode, kFontPlain, u"就绪");
    // Spacing and margin must each enter the width once; a label that measured itself again from
    // its padded width would come out wider.
    EXPECT_EQ(label.GetItemRect().Width(), text + label.m_Style.nSpacing + label.m_Style.nMargin);
}

TEST_F(ToolsBarTest, WithoutABarColourTheTipTakesTheCurrentColours)
{
    bar.SetSingleKey();
    bar.ShowTip(u"提示", Milliseconds{60'000});
    ZQCWindowMgr::Redraw();
    display.Run();
    const std::optional<ScreenText> tip = display.FindText(u"提示");
    ASSERT_TRUE(tip);
    bool hasWhite = false;
    // A single white pixel anywhere in the tip's rectangle is enough to fail the test.
    for (int x = tip->rect.left; x < tip->rect.right; ++x)
        for (int y = tip->rect.top; y < tip->rect.bottom; ++y)
            hasWhite = hasWhite || display.Pixel({x, y}) == RGB(255, 255, 255);
    EXPECT_FALSE(hasWhite);
}

TEST_F(ToolsBarTest, TipsOfTwoBarsBothRunOut)
{
    bar.ShowTip(u"第一条", Milliseconds{60'000});
    EXPECT_TRUE(Shows(u"第一条"));

    ZQCToolsBar& other = Push(std::make_unique<TestPage>()).CreateToolsBar();
    other.ShowTip(u"第二条", Milliseconds{1});
    // Replaces the tip of 60 seconds by one of a millisecond while another page has been pushed
    // over the first, so both bars have a tip running out at the same time.
    bar.ShowTip(u"第一条", Milliseconds{1});
    EXPECT_TRUE(display.RunUntil(
        [&] { return !ZQCWindowMgr::IsObjectAlive(&bar) && !ZQCWindowMgr::IsObjectAlive(&other); }));
    EXPECT_FALSE(display.Shows(u"第二条"));
}

TEST_F(ToolsBarTest, ProgressCreepsThenFollowsTheBytes)
{
    ZQCCtrlProgress& progress = bar.GetProgress();
    // With true as the last argument the position creeps by ticks. Neither fifty ticks nor a large
    // step may carry it past the end of the range, 40.
    bar.SetProgressRange(0, 40, true);
    for (int tick = 0; tick < 50; ++tick)
        bar.AdvanceProgress();
    progress.AddStep(1000);
    EXPECT_EQ(progress.GetPos(), 40);

    bar.SetProgressRange(40, 100, false);
    bar.AdvanceProgress();
    // Half of the total gives 40 + 60 / 2 = 70. The product 60 * 1'000'000'000 does not fit in 32
    // bits, so the position has to be worked out in a wider type.
    progress.SetTotal(2'000'000'000);
    progress.AddStep(1'000'000'000);
    // Setting the same range again must keep the position instead of starting over at 40.
    bar.SetProgressRange(40, 100, false);
    EXPECT_EQ(progress.GetPos(), 70);
    // The steps now add up to 3'000'000'000, more than the total and more than a signed 32-bit
    // number holds; the position stops at 100.
    progress.AddStep(2'000'000'000);
    EXPECT_EQ(progress.GetPos(), 100);

    bar.SetProgressRange(0, 40, true);
    EXPECT_EQ(progress.GetPos(), 0);
}

TEST_F(ToolsBarTest, TheBusyCaptionGrowsToSixDotsAndStartsAgain)
{
    bar.SetSingleKey();
    bar.NextStatusText();
    bar.SetProgressText(u"等");
    // Thirteen frames show six dots and the fourteenth none, which fits one dot for every two
    // frames: 13 / 2 is 6, and 14 / 2 is 7, which wraps to 0.
    for (int frame = 0; frame < 13; ++frame)
        bar.GetProgress().NextFrame();
    EXPECT_TRUE(Shows(u"等......"));
    bar.GetProgress().NextFrame();
    EXPECT_FALSE(Shows(u"等."));
}

TEST_F(ToolsBarTest, AnEnabledButtonIsNamedWhilePressedAndFiresOnRelease)
{
    ZQCButtonBar& buttons = AddButtons();
    display.PenDown(kHomeButton);
    EXPECT_TRUE(Shows(u"首页"));
    display.PenUp(kHomeButton).PenDown(kBackButton);
    // The back button is not enabled yet, so pressing it shows no name and releasing it sends no
    // command.
    EXPECT_FALSE(Shows(u"首页") || Shows(u"后退"));
    // The second press of the home button ends on another button, so Home is recorded once, from
    // the first press.
    display.PenUp(kBackButton).PenDown(kHomeButton).PenUp(kNewButton).Run();
    EXPECT_THAT(page->commands, ElementsAre(ViewCommand::Home));

    EXPECT_TRUE(buttons.SetButtonState(ViewCommand::Back, MenuState::Enabled));
    display.Tap(kBackButton).Run();

    // Buttons that a right key has displaced take no taps.
    bar.SetRightButton(u"取消", 2);
    display.Tap(kHomeButton).Run();
    EXPECT_THAT(page->commands, ElementsAre(ViewCommand::Home, ViewCommand::Back));
}

TEST_F(ToolsBarTest, TheTooltipShowsOnlyWhileThePressedButtonIsPaintedPressed)
{
    ZQCButtonBar& buttons = AddButtons();
    display.PenDown(kHomeButton);
    EXPECT_TRUE(Shows(u"首页"));
    // The pen stays down throughout: disabling the button hides its name, enabling it brings the
    // name back, and the release still fires.
    buttons.SetButtonState(ViewCommand::Home, MenuState::Disabled);
    EXPECT_FALSE(Shows(u"首页"));
    buttons.SetButtonState(ViewCommand::Home, MenuState::Enabled);
    EXPECT_TRUE(Shows(u"首页"));
    display.PenUp(kHomeButton).Run();
    EXPECT_FALSE(Shows(u"首页"));
    EXPECT_THAT(page->commands, ElementsAre(ViewCommand::Home));
}

TEST_F(ToolsBarTest, AButtonComesUpWhenThePenLeavesItOrTheStatusBarCoversIt)
{
    LoadSkin();
    AddButtons();
    // Samples one row of pixels across the home button, so a pressed look can be told from the
    // idle one without knowing the skin's colours.
    const auto look = [&] {
        ZQCWindowMgr::Redraw();
        display.Run();
        std::vector<COLORREF> pixels;
        for (int x = 40; x < 80; ++x)
            pixels.push_back(display.Pixel({x, kHomeButton.y}));
        return pixels;
    };
    const auto idle = look();

    display.PenDown(kHomeButton);
    EXPECT_NE(look(), idle);
    display.PenUp(kAboveBar);
    EXPECT_EQ(look(), idle);

    // The status bar arrives between press and release. The button must forget the press, or the
    // release would send Home from beneath the status bar.
    display.PenDown(kHomeButton).Then([&] { page->CreateStatusBar(); }).PenUp(kHomeButton);
    EXPECT_FALSE(Shows(u"首页"));
    EXPECT_THAT(page->commands, IsEmpty());
}

} // namespace
