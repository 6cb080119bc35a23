/*
 * Checks the menu's model, its handling of keys and pen, its scrolling and placing, and what
 * becomes of a choice when things change while it is open. MenuTest opens a menu from the left
 * soft key on each kind of screen, upright and turned, whereas PopupTest calls ShowMenu directly.
 * ShowMenu blocks until the menu closes, so its input is queued on the display beforehand. A
 * choice reaches the page as a WM_COMMAND only after the menu has closed, and the tests read it
 * from the page's list of commands.
 */
#include "shell/menu/MenuBar.h"

#include "foundation/Format.h"
#include "foundation/Scale.h"
#include "platform/system/Screen.h"
#include "platform/window/Window.h"
#include "shell/Prompt.h"
#include "shell/menu/MenuPanel.h"
#include "support/UiTest.h"
#include "ui/Metrics.h"
#include "ui/ViewCommand.h"
#include "ui/softkeys/ToolsBar.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

enum Command { Open = 10, Tools, Copy, Paste, Help, Title, Address, Find, Exit };

TEST(MenuModel, FindsTheFirstItemOfTheLowestLevelUnlessALevelIsNamed)
{
    // The parent and its first child share the id 700, so only the level can tell them apart.
    ZQCMenuBar menu{{u"皮肤", 700, {{u"默认", 700}, {u"夜间", 701}}}};
    const int skins = menu.FindItem(700)->submenuLevel;

    EXPECT_TRUE(menu.SetItemState(700, MenuState::Checked, skins));
    EXPECT_EQ(menu.GetItemState(700), MenuState::Enabled);
    EXPECT_EQ(menu.GetItemState(700, skins), MenuState::Checked);
    EXPECT_EQ(menu.FindItem(701)->text, u"夜间");
    // Item 701 exists, but not on level 0: a named level is searched alone, without falling back
    // to the others.
    EXPECT_FALSE(menu.SetItemState(701, MenuState::Disabled, 0));
    EXPECT_EQ(menu.GetItemState(702), std::nullopt);
}

struct Screen {
    DeviceKind kind;
    bool turned;
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    // Indexed by the value of the kind, so the names have to stay in the order of the enumerators.
    constexpr const char* kKinds[] = {"Phone", "Touch", "TouchVga"};
    *out << kKinds[static_cast<int>(screen.kind)] << (screen.turned ? "Turned" : "Upright");
}

class MenuTest : public UiTest, public testing::WithParamInterface<Screen> {
protected:
    MenuTest() : UiTest(GetParam().kind)
    {
        LoadSkin();
        if (GetParam().turned) RotateScreen();
        for (MenuButton& button : MakeBrowserButtons())
            menu.AddButton(std::move(button));
        menu.KeepRightSoftKey(true);
        page->CreateToolsBar().SetLeftButton(u"菜单", menu);
        page->GetToolsBar()->SetRightButton(u"返回", ViewCommand::Back);
        page->hook = [this](UINT message, WPARAM wParam, LPARAM) {
            // A command that arrives while the menu is open fails the test, whichever test it is.
            EXPECT_FALSE(message == WM_COMMAND && menu.IsOpen());
            // Keys pressed for the menu must not get through to the page behind it; the destructor
            // expects this list to be empty.
            if (message == WM_KEYDOWN) strayKeys.push_back(wParam);
            return 0;
        };
        display.Run();
    }

    ~MenuTest() override
    {
        // Runs after each test, so that a script step that failed, or a key that leaked, is
        // noticed without a check in the test itself.
        EXPECT_EQ(display.TakeFailure(), "");
        EXPECT_THAT(strayKeys, IsEmpty());
    }

    /// Opens the menu, presses the keys and gives the commands that arrived.
    std::vector<int> Press(const std::vector<int>& keys)
    {
        display.Key(VK_F1);
        for (const int key : keys)
            display.Key(key);
        return Finish();
    }

    std::vector<int> Finish()
    {
        // Looked up as a step of the script, after all the input queued so far, so a menu that
        // stayed open fails here.
        display.Then([] { EXPECT_FALSE(FindWindow(kMenuWindowClass)); });
        EXPECT_TRUE(display.Run());
        // Hands over the commands and empties the list, so that the next case on the same page
        // starts from nothing.
        return std::exchange(page->commands, {});
    }

    /// Checks, at this point of the script, whether a text can be read.
    MemoryDisplay& Expect(std::u16string text, bool shown = true)
    {
        // Only queues the check: it looks at the screen as it is after the steps before it. It
        // returns the display, so further input can be chained on.
        return display.Then(
            [=, this] { EXPECT_EQ(display.Shows(text), shown) << testing::PrintToString(text); });
    }

    static std::vector<MenuEntry> Lines(int count)
    {
        std::vector<MenuEntry> lines;
        for (int number = 1; number <= count; ++number) {
            lines.emplace_back(Format(u"第%d行", number), 100 + number);
            // A separator follows every fourth line except at the end: eight lines have one, after
            // the fourth. Line n has the id 100 + n.
            if (number % 4 == 0 && number < count) lines.push_back(MenuEntry::Separator());
        }
        return lines;
    }

    // Numbers count the disabled item but not the separator, so Help is 4 and Exit is 5. Exit's id
    // has a bit set above the low 16, which must be cut off before the command arrives.
    ZQCMenuBar menu{
        {u"打开", Open},
        {u"工具", Tools, {{u"复制", Copy, {{u"标题", Title}, {u"地址", Address}}}, {u"查找", Find}}},
        {u"粘贴", Paste, MenuState::Disabled},
        MenuEntry::Separator(),
        {u"帮助", Help, MenuState::Checked},
        {u"退出", 0x10000 + Exit},
    };
    std::vector<WPARAM> strayKeys;
};

TEST_P(MenuTest, FollowsTheKeys)
{
    // The first run of keys down the list marks Open, Tools and then Help, passing the disabled
    // Paste and the separator. In the case that wraps, '2' opens Tools with Copy marked, two steps
    // down return to Copy, and inside its submenu one step up from Title gives Address.
    const struct {
        const char* what;
        std::vector<int> keys;
        std::vector<int> commands;
    } cases[] = {
        {"first item", {VK_DOWN, VK_RETURN}, {Open}},
        {"last item, whose id is cut to 16 bits", {VK_UP, VK_RETURN}, {Exit}},
        {"disabled items and separators are skipped", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, {Help}},
        {"the mark leaves the top level at its end", {VK_UP, VK_DOWN, VK_RETURN}, {}},
        {"and comes back", {VK_UP, VK_DOWN, VK_DOWN, VK_RETURN}, {Open}},
        {"third level", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN, VK_DOWN, VK_RETURN}, {Address}},
        {"a submenu wraps", {'2', VK_DOWN, VK_DOWN, VK_RIGHT, VK_UP, VK_RETURN}, {Address}},
        {"Left and Back leave one level", {'2', '1', VK_LEFT, VK_TBACK, VK_UP, VK_RETURN}, {Open}},
        {"numbers", {'2', '1', '1'}, {Title}},
        {"separators have no number", {'4'}, {Help}},
        {"disabled and missing numbers", {'3', VK_RETURN, '9', '0', VK_F2}, {}},
        {"disabled buttons are skipped", {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, {ViewCommand::NewWindow}},
        {"last button", {VK_LEFT, VK_RETURN}, {ViewCommand::CloseWindow}},
        {"past the last button", {VK_LEFT, VK_RIGHT, VK_DOWN, VK_RETURN}, {Open}},
        {"Back closes", {VK_DOWN, VK_TBACK}, {}},
        {"the left soft key closes every level", {'2', '1', VK_F1}, {}},
    };
    // All cases reopen the same menu, so a mark or submenu left over from one would send the next
    // to a wrong command.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(Press(each.keys), each.commands);
    }
}

TEST_P(MenuTest, FollowsThePen)
{
    // The tap on the disabled item must neither close the menu nor send anything, or the taps that
    // follow would find nothing to hit.
    display.Click(u"菜单").Click(u"粘贴").Click(u"工具").Click(u"复制").Click(u"地址");
    EXPECT_THAT(Finish(), ElementsAre(Address));

    // The first tap on a parent only closes its submenu.
    display.Click(u"菜单").Click(u"工具").Click(u"退出");
    Expect(u"查找", false).Click(u"退出");
    EXPECT_THAT(Finish(), ElementsAre(Exit));

    // A tap at the right edge of the screen, outside the menu, closes all levels without a
    // command.
    display.Click(u"菜单").Click(u"工具").Tap({GetScreenRect().right - 1, Scale(30)});
    EXPECT_THAT(Finish(), IsEmpty());

    display.Click(u"菜单").Click(u"取消");
    EXPECT_THAT(Finish(), IsEmpty());
    EXPECT_TRUE(display.Shows(u"返回"));
}

TEST_P(MenuTest, NamesTheCurrentButtonInPlaceOfTheList)
{
    // From the list, Left goes to the last button, and the name of that button replaces the items.
    // Right goes past it and brings the items back.
    display.Key(VK_F1).Key(VK_LEFT);
    Expect(u"关闭当前窗口");
    Expect(u"打开", false).Key(VK_RIGHT);
    Expect(u"关闭当前窗口", false);
    Expect(u"打开");

    const POINT home{Scale(60), GetScreenRect().bottom - Scale(10)};
    // The name is shown while the pen is still down; the command is sent when it is lifted.
    display.PenDown(home);
    Expect(u"首页").PenUp(home);
    EXPECT_THAT(Finish(), ElementsAre(ViewCommand::Home));
}

TEST_P(MenuTest, ScrollsATallLevelToEveryItem)
{
    // Becomes item 6, which the key below opens. The same 30 lines are then added to the top
    // level, so both levels are taller than the screen.
    menu.AddItem({u"更多", 99, Lines(30)});
    for (const MenuEntry& line : Lines(30))
        menu.AddItem(line);

    display.Key(VK_F1).Key('6');
    // Line n has to be in sight before the step that leaves it. The thirtieth step wraps to the
    // first line, which is why the last one is then out of sight.
    for (int number = 1; number <= 30; ++number)
        Expect(Format(u"第%d行", number)).Key(VK_DOWN);
    Expect(u"第30行", false).Key(VK_LEFT);

    for (int number = 1; number <= 30; ++number) {
        display.Key(VK_DOWN);
        Expect(Format(u"第%d行", number));
        Expect(Format(u"%d.", number + 6));
    }
    Expect(u"打开", false).Click(u"第29行");
    EXPECT_THAT(Finish(), ElementsAre(129));
}

TEST_P(MenuTest, ScrollArrowsMoveTheListAndPushTheMarkAlong)
{
    for (const MenuEntry& line : Lines(30))
        menu.AddItem(line);
    const POINT up{Scale(30), Scale(8)};
    // The lower arrow is at the bottom of the list, just above the soft key bar, so the height of
    // that bar is taken off first.
    const POINT down{Scale(30), GetScreenRect().bottom - SoftKeyBarHeight() - Scale(10)};

    // At the top of the list the upper arrow has nothing to scroll, and the first item stays in
    // sight.
    display.Key(VK_F1).Key(VK_DOWN).Tap(up);
    Expect(u"打开").Tap(down).Tap(down).Tap(down);
    // Scrolling down carries the mark from Open to the next item that is enabled and in sight.
    // Scrolling back by one shows Paste again but leaves the mark on Help, which Return then
    // chooses.
    Expect(u"粘贴", false).Tap(up);
    Expect(u"粘贴").Key(VK_RETURN);
    EXPECT_THAT(Finish(), ElementsAre(Help));
}

TEST_P(MenuTest, EveryLevelStaysOnTheScreen)
{
    const RECT screen = GetScreenRect();
    for (int count = 1; count < 16; ++count) {
        ZQCMenuBar popup{{u"更多", 99, Lines(count)}};
        // The far corner leaves no room to the right or below, so there the menu has to move back
        // from the point it was given.
        for (const POINT corner : {POINT{0, 0}, screen.Centre(), POINT{screen.right, screen.bottom}}) {
            const auto check = [&] {
                const RECT front = GetWindowRect(FindWindow(kMenuWindowClass));
                // Cutting a rectangle to the screen leaves it unchanged only if it lies wholly
                // within.
                EXPECT_EQ(front.Intersection(screen), front);
            };
            // Checked once with the parent alone and once with its submenu in front, as each level
            // is placed separately.
            display.Then(check).Key('1').Then(check).Click(u"第1行");
            popup.ShowMenu(page, corner);
            EXPECT_THAT(Finish(), ElementsAre(101));
        }
    }
}

TEST_P(MenuTest, ASubmenuOpensWhereItAndItsParentCanBeReadWhole)
{
    const RECT screen = GetScreenRect();
    ZQCMenuBar popup{{u"复制", 99, {{u"选中文字", 101}, {u"页面URL", 102}}}, {u"全屏/非全屏", 98}};
    // On a screen 240 wide the step is 30, so the menu opens at 0, 30 and so on up to 240, which
    // includes places where the submenu has no room on the right.
    for (int x = 0; x <= screen.right; x += screen.Width() / 8) {
        SCOPED_TRACE(x);
        display.Key('1');
        // All four texts have to be readable at once: the submenu may cover neither its parent
        // item nor the item below it.
        for (const std::u16string_view text : {u"复制", u"全屏/非全屏", u"选中文字", u"页面URL"})
            Expect(std::u16string(text));
        display.Click(u"选中文字");
        popup.ShowMenu(page, POINT{x, screen.Centre().y});
        EXPECT_THAT(Finish(), ElementsAre(101));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuTest,
                         testing::Values(Screen{DeviceKind::Phone, false}, Screen{DeviceKind::Phone, true},
                                         Screen{DeviceKind::Touch, false}, Screen{DeviceKind::Touch, true},
                                         Screen{DeviceKind::TouchVga, false},
                                         Screen{DeviceKind::TouchVga, true}));

// The menu is held by pointer so that a test can destroy it while it is open.
class PopupTest : public UiTest {
protected:
    std::unique_ptr<ZQCMenuBar> menu =
        std::make_unique<ZQCMenuBar>(std::initializer_list<MenuEntry>{{u"打开", Open}});
};

TEST_F(PopupTest, IsCentredInARectangle)
{
    const RECT around{20, 40, 220, 240};
    display
        .Then([&] {
            const RECT shown = GetWindowRect(FindWindow(kMenuWindowClass));
            // One pixel of tolerance, as a menu of odd size cannot be centred exactly.
            EXPECT_NEAR(shown.Centre().x, around.Centre().x, 1);
            EXPECT_NEAR(shown.Centre().y, around.Centre().y, 1);
            EXPECT_EQ(shown.Height(), menu->GetMenuHeight());
            EXPECT_EQ(shown.Height(), 15 + GetMenuFont()->GetMetrics().LineHeight());
        })
        .Key(VK_RETURN);
    menu->ShowMenu(page, around);
}

TEST_F(PopupTest, IgnoresTheReleaseOfTheHoldThatOpenedIt)
{
    page->hook = [&](UINT message, WPARAM, LPARAM) {
        // Opens the menu from within the handling of the pen going down, so the matching release
        // arrives when the menu is already up.
        if (message == WM_LBUTTONDOWN) menu->ShowMenu(page, POINT{80, 90});
        return message == WM_LBUTTONDOWN;
    };
    // The release falls on the item but must not choose it, so the menu is still open. The full
    // tap that follows, at the same spot, does choose.
    display.PenDown({100, 100}).PenUp({100, 100}).Then([&] { EXPECT_TRUE(menu->IsOpen()); }).Tap({100, 100});
    EXPECT_TRUE(display.Run());
    EXPECT_THAT(page->commands, ElementsAre(Open));
}

TEST_F(PopupTest, BlocksWhileTimersAndDeferredCallsGoOn)
{
    int ticks = 0;
    page->hook = [&](UINT message, WPARAM, LPARAM) { return message == WM_TIMER && ++ticks; };
    ZQCWindowMgr::SetTimer(page, 1, Milliseconds{1});
    // Posted before the menu opens, and has to be delivered while ShowMenu is still waiting.
    ZQCWindowMgr::PostCall(page, WM_COMMAND, Help);
    display.WaitUntil([&] { return ticks >= 2; }).Key('1');

    menu->ShowMenu(page, POINT{});
    EXPECT_GE(ticks, 2);
    // The choice is not in the list yet: it was posted when the menu closed and arrives only when
    // the display runs again, after Help.
    EXPECT_THAT(page->commands, ElementsAre(Help));
    ZQCWindowMgr::KillTimer(page, 1);
    display.Run();
    EXPECT_THAT(page->commands, ElementsAre(Help, Open));
}

TEST_F(PopupTest, AChoiceIsDroppedWhenItsOwnerLeftMeanwhileEvenIfItsAddressIsInUseAgain)
{
    display
        .Then([&] {
            // The page leaves and comes back at the same address. A choice addressed by pointer
            // alone would still reach it, so the new registration has to count as a different
            // owner.
            ZQCWindowMgr::UnregisterObject(page);
            ZQCWindowMgr::RegisterObject(page);
        })
        .Key('1');
    menu->ShowMenu(page, POINT{});
    display.Run();
    EXPECT_THAT(page->commands, IsEmpty());
}

TEST_F(PopupTest, ClosesWhenItsSurroundingsChange)
{
    // The change that destroys the menu has to be last, as each round calls ShowMenu on it.
    const std::function<void()> changes[] = {
        RotateScreen,
        [] { ShowPrompt(nullptr, u"下载完成"); },
        [&] { menu.reset(); },
    };
    for (const auto& change : changes) {
        bool changed = false;
        display.Then([&] {
            changed = true;
            change();
        });
        menu->ShowMenu(page, POINT{});
        // Proves that the change was made while the menu was up, so the menu did not close for
        // some other reason before it.
        EXPECT_TRUE(changed);
        EXPECT_TRUE(display.Run());
        EXPECT_FALSE(FindWindow(kMenuWindowClass));
    }
}

TEST_F(PopupTest, APageMayRemoveItselfOrCloseItsWindowFromItsOwnMenu)
{
    // The page owns its menu, so closing the page also destroys the menu whose command is being
    // handled.
    struct OwnPage : TestPage {
        ZQCMenuBar menu{{u"关闭", Exit}};
    };
    const std::function<void(std::unique_ptr<OwnPage>)> places[] = {
        [this](std::unique_ptr<OwnPage> screen) { Push(std::move(screen)); },
        [](std::unique_ptr<OwnPage> screen) { Manager().OpenWindow(u"第二", std::move(screen)); },
    };
    const std::function<void(OwnPage&)> closings[] = {
        [](OwnPage& screen) { Manager().RemoveView(&screen); },
        [](OwnPage&) { Manager().CloseCurrentWindow(); },
    };
    // Place and closing go together by index: a page pushed onto the current window is removed as
    // a view, while one in a window of its own goes with that window.
    for (int each = 0; each < 2; ++each) {
        SCOPED_TRACE(each);
        auto owned = std::make_unique<OwnPage>();
        OwnPage& screen = *owned;
        places[each](std::move(owned));
        screen.CreateToolsBar().SetLeftButton(u"菜单", screen.menu);
        screen.hook = [&, close = closings[each]](UINT message, WPARAM, LPARAM) {
            // The page holds this hook and may be gone after the call, so from here on only the
            // parameter is used, nothing that was captured.
            if (message == WM_COMMAND) close(screen);
            return message == WM_COMMAND;
        };

        EXPECT_TRUE(display.Key(VK_F1).Click(u"关闭").Run());
        EXPECT_EQ(Manager().GetCurrentView(), page);
        // Whichever way it closed, one window is left with the first page in front, and the tab
        // bar takes up no room.
        EXPECT_EQ(Manager().GetWindowCount(), 1);
        EXPECT_EQ(GetTabBarHeight(), 0);
    }
}

} // namespace
