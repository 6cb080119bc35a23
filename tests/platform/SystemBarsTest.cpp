/*
 * Drives the task bar, menu bars, popup menus and dialogs through a simulated display, using keys,
 * pen taps and screen turns. Calls on display queue input that Run then plays, and the tests
 * compare the messages noted by the main window's Probe with the texts on the screen. Much of the
 * checking concerns who must not receive a key or a tap.
 */
#include "WindowFixture.h"
#include "platform/system/InputPanel.h"
#include "platform/system/ResourceTables.h"
#include "platform/system/Screen.h"
#include "platform/system/SystemDialog.h"
#include "platform/system/SystemMenuBar.h"
#include "platform/window/Caret.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

using SystemBarsTest = WindowFixture;

TEST_F(SystemBarsTest, TheTaskBarNamesTheForegroundWindowUnlessHidden)
{
    EXPECT_TRUE(display.Shows(u"主窗口"));
    SetWindowText(main.window, u"书签");
    display.Run();
    EXPECT_TRUE(display.Shows(u"书签"));

    SHFullScreen(true);
    display.Run();
    EXPECT_THAT(display.Texts(), IsEmpty());
}

TEST_F(SystemBarsTest, TheMenuBarAnswersToPenAndSoftKeysAndFollowsATurn)
{
    SHCreateMenuBar(main.window, IDR_EDIT_MENUBAR);
    // F2 triggers the confirm command directly. F1 opens the menu, where Up from the fresh state
    // wraps to the last entry and Return chooses it.
    display.Key(VK_F2).Key(VK_F1).Key(VK_UP).Key(VK_RETURN);
    display.Then(RotateScreen).Click(u"菜单").Click(u"复制");
    ASSERT_TRUE(display.Run());

    EXPECT_THAT(main.Take(WM_COMMAND),
                ElementsAre(Pair(WM_COMMAND, IDM_EDIT_CONFIRM), Pair(WM_COMMAND, IDM_EDIT_LONG_TEXT),
                            Pair(WM_COMMAND, IDM_EDIT_COPY)));
    EXPECT_EQ(GetScreenRect().Size(), (SIZE{320, 240}));
    // The screen is now 320 wide, so a label right of 160 shows that the bar was laid out again
    // for the new width.
    EXPECT_GT(display.FindText(u"确认")->rect.left, 160);
}

TEST_F(SystemBarsTest, ABarThatIsPutAwayOnlyHandsOnKeys)
{
    HWND bar = SHCreateMenuBar(main.window, IDR_EDIT_MENUBAR);
    // An empty rectangle takes the bar off the screen but leaves the window alive, so it can still
    // pass on the back key.
    MoveWindow(bar, {});
    OverrideBackKey(bar);

    display.Key(VK_F2).KeyDown(VK_TBACK).Key(VK_TBACK).Run();
    // Three key edges, press, repeated press and release, arrive as two messages, and F2 adds
    // none. The low word of lParam holds the modifiers and the high word the key.
    ASSERT_EQ(main.seen.size(), 2u);
    EXPECT_EQ(main.seen[0].lParam, MAKELPARAM(0, VK_TBACK));
    EXPECT_EQ(main.seen[1].lParam, MAKELPARAM(MOD_KEYUP, VK_TBACK));

    SetCaret(main.window, {});
    main.hook = [](UINT message, WPARAM, LPARAM lParam) {
        if (message == WM_HOTKEY) SHSendBackToFocusWindow(lParam);
        return 0;
    };
    display.KeyDown(VK_TBACK).Key(VK_TBACK).Run();
    EXPECT_THAT(main.Take(WM_CHAR), ElementsAre(Pair(WM_CHAR, VK_BACK), Pair(WM_CHAR, VK_BACK)));
}

TEST_F(SystemBarsTest, APopupMenuSkipsWhatCannotBeChosenAndClosesWithoutLeakingKeys)
{
    OverrideBackKey(SHCreateMenuBar(main.window, IDR_DIALOG_MENUBAR));
    const std::vector<MenuItem> items{{1, u"撤销", false}, {2, u"剪切"}, {}, {3, u"全选"}};
    const auto open = [&] { TrackPopupMenuEx(items, {230, 310}, main.window); };

    // The first Down passes over the disabled entry to 2, and the second passes over the separator
    // to 3.
    display.Then(open).Key(VK_DOWN).Key(VK_DOWN).Key(VK_RETURN);
    // Clicking the disabled entry neither sends a command nor closes the menu, so the next click
    // still finds its entry.
    display.Then(open).Click(u"撤销").Click(u"剪切");
    display.Then(open).Key(VK_TBACK).Then(open).Key(VK_F2).Then(open).Tap({5, 50});
    ASSERT_TRUE(display.Run());

    // Take selects by a range of message numbers, and this one also spans the mouse messages. The
    // tap that closes the last menu must therefore not reach the main window beneath it.
    EXPECT_THAT(main.Take(WM_COMMAND, WM_HOTKEY), ElementsAre(Pair(WM_COMMAND, 3), Pair(WM_COMMAND, 2)));
    EXPECT_FALSE(FindWindow(kMenuWindowClass));
    EXPECT_EQ(GetFocus(), main.window);
}

TEST_F(SystemBarsTest, AFullScreenDialogTakesTheKeysAndTheDoneButton)
{
    OverrideBackKey(SHCreateMenuBar(main.window, IDR_EDIT_MENUBAR));
    SipShowIM(true);
    std::vector<WPARAM> commands;
    HWND dialog =
        CreateDialog(IDD_TEXT_INPUT, main.window, [&](HWND self, UINT message, WPARAM wParam, LPARAM) {
            if (message == WM_INITDIALOG) {
                SHInitDialog(self);
                SHCreateMenuBar(self, IDR_DIALOG_MENUBAR);
            }
            if (message == WM_COMMAND) commands.push_back(wParam);
            return 0;
        });
    ShowWindow(dialog, SW_SHOW);
    // The owner is disabled, as for a modal dialog, so that input can reach only the dialog.
    EnableWindow(main.window, false);
    EXPECT_FALSE(SipGetInfo().shown);

    ASSERT_TRUE(display.Key(VK_F2).Key(VK_TBACK).Then(RotateScreen).Click(u"OK").Run());
    EXPECT_THAT(commands, ElementsAre(IDCANCEL, IDOK));
    EXPECT_THAT(main.Take(WM_COMMAND, WM_HOTKEY), IsEmpty());
    // The turned screen is 320 by 240. The dialog leaves 26 rows at the top and, ending at 214,
    // another 26 for the menu bar.
    EXPECT_EQ(GetWindowRect(dialog), (RECT{0, 26, 320, 214}));

    DestroyWindow(dialog);
    display.Run();
    // With the dialog gone, the main window's own menu bar has to return without being created
    // again.
    EXPECT_TRUE(display.Shows(u"确认"));
    EXPECT_FALSE(display.Shows(u"OK"));
}

} // namespace
