/*
 * Exercises the window manager with what hangs on it: calls, timers, keys and pen, the tab bar,
 * menus and the splash. A test typically sets a hook on a page, sends input or calls, and looks at
 * what arrived. Posted calls and messages wait for display.Run(), while SendCall and SendMessage
 * have done their work on return. `page` is the view of window 0; Open adds a window with a view
 * of its own, and Push puts a screen over the current view.
 */
#include "platform/window/Input.h"
#include "platform/window/Window.h"
#include "shell/LableCtrl.h"
#include "shell/ShellIntegration.h"
#include "shell/Splash.h"
#include "shell/menu/MenuBar.h"
#include "support/UiTest.h"
#include "ui/ItemData.h"
#include "ui/Messages.h"
#include "ui/ViewCommand.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using testing::ElementsAre;

namespace {

class WindowMgr : public UiTest {
protected:
    // The reference is taken before the view is moved into the manager, which owns it from then
    // on. It must not be used after the window's view has been destroyed.
    TestPage& Open(std::u16string_view title, bool background = false)
    {
        auto view = std::make_unique<TestPage>(title);
        TestPage& opened = *view;
        Manager().OpenWindow(title, std::move(view), background);
        return opened;
    }
};

// The type is what sets this page apart from a plain TestPage: it is let in beyond the window
// limit, and FindFavoriteWindow finds it.
class DownloadPage : public TestPage {
public:
    DownloadPage() { m_type = ObjectType::FavoriteView; }
};

} // namespace

TEST_F(WindowMgr, ACallIsDroppedWhenItsTargetHasLeftEvenIfTheAddressIsInUseAgain)
{
    const auto payload = std::make_shared<int>();
    ZQCWindowMgr::PostCall(page, WM_COMMAND, 1, 0, payload);
    ZQCWindowMgr::UnregisterObject(page);
    EXPECT_EQ(ZQCWindowMgr::SendCall(page, WM_COMMAND, 2), 0);
    // The same address is registered again before the queue runs, so comparing addresses alone
    // would let command 1 through.
    ZQCWindowMgr::RegisterObject(page);
    ZQCWindowMgr::PostCall(page, WM_COMMAND, 3);
    display.Run();

    EXPECT_THAT(page->commands, ElementsAre(3));
    // The dropped call must let go of its payload too, which leaves the test's own reference as
    // the only one.
    EXPECT_EQ(payload.use_count(), 1);
}

TEST_F(WindowMgr, AViewMayRemoveItselfAndGoOnInItsHandler)
{
    TestPage& screen = Push(std::make_unique<TestPage>());
    screen.hook = [&](UINT message, WPARAM, LPARAM) {
        // The view is removed in the middle of its own handler, and command 7 is still recorded
        // after the hook returns.
        if (message == WM_COMMAND) Manager().RemoveView(&screen);
        return 0;
    };
    ZQCWindowMgr::SendCall(&screen, WM_COMMAND, 7);

    // No display.Run() comes before these reads: they rely on the removed view still being in
    // memory, although it no longer counts as alive.
    EXPECT_THAT(screen.commands, ElementsAre(7));
    EXPECT_FALSE(ZQCWindowMgr::IsObjectAlive(&screen));
    EXPECT_EQ(Manager().GetCurrentView(), page);
}

TEST_F(WindowMgr, AHandlerThatThrowsLeavesTheProgramRunning)
{
    page->hook = [](UINT message, WPARAM wParam, LPARAM) -> LRESULT {
        if (message == WM_COMMAND && wParam == 1) throw std::runtime_error("thrown by the test");
        return 0;
    };
    ZQCWindowMgr::PostCall(page, WM_COMMAND, 1);
    ZQCWindowMgr::PostCall(page, WM_COMMAND, 2);
    display.Run();
    // Command 1 is absent because the exception leaves the handler before the command is recorded;
    // 2 shows that the queue goes on.
    EXPECT_THAT(page->commands, ElementsAre(2));
}

TEST_F(WindowMgr, ATimerIdHasOneOwnerUntilThatOneIsGone)
{
    int ticks = 0;
    page->hook = [&](UINT message, WPARAM, LPARAM) { return message == WM_TIMER ? ++ticks : 0; };
    TestPage& first = Push(std::make_unique<TestPage>());

    // An hour is too long to elapse here: what matters is who holds the id. The page can then
    // neither set nor kill a timer under it.
    EXPECT_TRUE(ZQCWindowMgr::SetTimer(&first, TimerId::Progress, 1h));
    EXPECT_FALSE(ZQCWindowMgr::SetTimer(page, TimerId::Progress, 1ms));
    EXPECT_FALSE(ZQCWindowMgr::KillTimer(page, TimerId::Progress));
    EXPECT_TRUE(ZQCWindowMgr::FindTimer(&first, TimerId::Progress));

    // Removing the view gives up its timer without a KillTimer, so the id is free for the page at
    // once.
    Manager().RemoveView(&first);
    EXPECT_TRUE(ZQCWindowMgr::SetTimer(page, TimerId::Progress, 1ms));
    EXPECT_TRUE(display.RunUntil([&] { return ticks >= 2; }));
}

TEST_F(WindowMgr, TracksHeldArrowsAndHidesAStrayEnterRelease)
{
    int releases = 0;
    page->hook = [&](UINT message, WPARAM key, LPARAM) {
        return message == WM_KEYUP && key == VK_RETURN ? ++releases : 0;
    };
    // A release without a press before it must not reach the page. The complete keystroke that
    // follows accounts for the single release counted.
    SendMessage(ZQCWindowMgr::GetMainWindow(), WM_KEYUP, VK_RETURN);
    display.Key(VK_RETURN).KeyDown(VK_UP).Run();
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(Manager().IsArrowKeyRepeating());

    // A second press with no release in between is what makes the arrow count as repeating; the
    // release ends it.
    display.KeyDown(VK_UP).Run();
    EXPECT_TRUE(Manager().IsArrowKeyRepeating());
    display.KeyUp(VK_UP).Run();
    EXPECT_FALSE(Manager().IsArrowKeyRepeating());
}

TEST_F(WindowMgr, AFlushDropsFortyKeyMessagesAndFortyPenMessagesAtMost)
{
    std::vector<WPARAM> released;
    page->hook = [&](UINT message, WPARAM key, LPARAM) {
        if (message == WM_KEYUP) released.push_back(key);
        return 0;
    };
    const HWND main = ZQCWindowMgr::GetMainWindow();
    const struct {
        int pens;
        int keys;
        size_t kept;
    } cases[] = {{0, 50, 10}, {45, 50, 10}, {0, 40, 0}, {0, 3, 0}};
    for (const auto& each : cases) {
        released.clear();
        for (int pen = 0; pen < each.pens; ++pen)
            PostMessage(main, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        // Digits and not Enter, whose release would be held back for want of a press and so upset
        // the count.
        for (int key = 0; key < each.keys; ++key)
            PostMessage(main, WM_KEYUP, '0' + key % 10);
        FlushInputMessages();
        display.Run();
        EXPECT_EQ(released.size(), each.kept) << each.pens << " " << each.keys;
    }
}

TEST_F(WindowMgr, AnEnterReleaseGoesOnlyToTheViewThatHadThePress)
{
    int releases = 0;
    page->hook = [&](UINT message, WPARAM key, LPARAM) {
        return message == WM_KEYUP && key == VK_RETURN ? ++releases : 0;
    };
    TestPage& screen = Push(std::make_unique<TestPage>());
    screen.hook = [&](UINT message, WPARAM key, LPARAM) {
        // The press closes the screen, so its release finds `page` in front, which never saw that
        // press and must not get the release. The second keystroke belongs to `page` entirely and
        // is counted.
        if (message == WM_KEYDOWN && key == VK_RETURN) Manager().RemoveView(&screen);
        return 0;
    };
    display.Key(VK_RETURN).Run();
    EXPECT_EQ(releases, 0);

    display.Key(VK_RETURN).Run();
    EXPECT_EQ(releases, 1);
}

TEST_F(WindowMgr, AReleaseThatIsFlushedDoesNotLeaveThePenCaptured)
{
    display.PenDown({100, 100}).Run();
    ASSERT_EQ(GetCapture(), ZQCWindowMgr::GetMainWindow());
    // The release is only queued here, so it is still waiting when the new screen is pushed. The
    // capture has to end even though no handler sees the pen go up.
    QueuePenUp({100, 100});
    Push(std::make_unique<TestPage>());
    display.Run();
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowMgr, TheTabBarComesWithTheSecondWindowAndSwitchesOnATap)
{
    int changes = 0;
    page->hook = [&](UINT message, WPARAM, LPARAM) { return message == WM_TABBAR_CHANGED ? ++changes : 0; };

    // Not opened in the background, so the new window becomes current as index 1, and the tap on
    // the first window's tab has something to switch back from.
    Open(u"第二");
    EXPECT_EQ(GetTabBarHeight(), 20);
    EXPECT_EQ(Manager().GetCurWindow(), 1);
    display.Click(u"测试").Run();
    EXPECT_EQ(Manager().GetCurrentView(), page);

    Manager().CloseWindow(1);
    EXPECT_EQ(GetTabBarHeight(), 0);
    EXPECT_EQ(changes, 2);
}

TEST_F(WindowMgr, OnlyTheDownloadScreenMayOpenASeventhWindow)
{
    // Starts at 1 because the fixture's page already fills window 0. The others open in the
    // background, which keeps that page current.
    for (int count = 1; count < ZQCWindowMgr::kMaxWindows; ++count)
        Open(u"窗", true);
    EXPECT_EQ(Manager().GetCurrentView(), page);
    EXPECT_EQ(Manager().OpenWindow(u"七", std::make_unique<TestPage>()), -1);
    EXPECT_EQ(Manager().OpenWindow(u"下载", std::make_unique<DownloadPage>()), 6);
    EXPECT_EQ(Manager().FindFavoriteWindow(), 6);

    // Window 6 is current and also the last, so the next one wraps round to window 0.
    Manager().NextWindow();
    EXPECT_EQ(Manager().GetCurrentView(), page);
}

TEST_F(WindowMgr, ClosingAnotherWindowKeepsTheCurrentOneAndClosingItStepsBack)
{
    TestPage& second = Open(u"二");
    TestPage& third = Open(u"三");
    Open(u"四", true);

    // The windows are now 0 to 3 with the third, index 2, current. Closing 3 leaves it alone;
    // closing 0 moves it down to index 1 without switching away from it.
    Manager().CloseWindow(3);
    EXPECT_EQ(Manager().GetCurrentView(), &third);
    Manager().CloseWindow(0);
    EXPECT_EQ(Manager().GetCurrentView(), &third);
    EXPECT_EQ(third.m_nWindowIndex, 1);

    // The view is the only one in its window, so removing it closes the window as well, and the
    // one before it becomes current.
    Manager().RemoveView(&third);
    EXPECT_EQ(Manager().GetCurrentView(), &second);
    EXPECT_EQ(ZQCLableCtrl::GetInstance().GetTabCount(), 1);
}

TEST_F(WindowMgr, TheContextMenuFollowsTheElement)
{
    const auto isEnabled = [](ZQCItemData::Content content, int command) {
        ZQCObject element;
        element.SetItemData(MakeItemData(std::move(content)));
        return Manager().GetContextMenu(&element).GetItemState(command) == MenuState::Enabled;
    };
    // A picture without a link offers the large picture but nothing to open, and a plain link the
    // reverse.
    const ItemPictureLink unlinked{.largePicture = u"big.jpg"};
    EXPECT_TRUE(isEnabled(unlinked, ViewCommand::ShowLargePicture));
    EXPECT_FALSE(isEnabled(unlinked, ViewCommand::OpenInNewWindow));
    EXPECT_FALSE(isEnabled(ItemLink{}, ViewCommand::ShowLargePicture));
    EXPECT_TRUE(isEnabled(ItemLink{}, ViewCommand::OpenInNewWindow));
    EXPECT_FALSE(isEnabled(ItemFormInput{}, ViewCommand::OpenInNewWindow));
}

TEST_F(WindowMgr, PhoneKeysBecomeTapsCommandsAndArrows)
{
    std::vector<int> keys;
    std::vector<POINT> taps;
    page->hook = [&](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_LBUTTONUP) taps.push_back(PenPoint(lParam));
        if (message != WM_KEYDOWN) return 0;
        keys.push_back(static_cast<int>(wParam));
        // The commands expected below come from this call; the hook passes its result on as the
        // answer to the key message.
        return HandleShortcutKey(*page, keys.back());
    };
    display.Key(VK_F1).Key(VK_F2).Key('1').Key('8').Key(VK_TBACK).Run();

    // F1 and F2 show up only as taps in the bottom corners, never among the keys. VK_DOWN was not
    // pressed: it arrives in addition, after the 8.
    EXPECT_THAT(taps, ElementsAre(POINT{1, 319}, POINT{239, 319}));
    EXPECT_THAT(keys, ElementsAre('1', '8', VK_DOWN, VK_BACK));
    EXPECT_THAT(page->commands, ElementsAre(ViewCommand::NewWindow, ViewCommand::CloseWindow));
}

TEST_F(WindowMgr, TheSplashBlockBouncesAndTheSplashEndsOnce)
{
    // The block moves 2 pixels a frame from 1, so frame 88 gives 1 + 2 * 88 = 177 and frame 89
    // gives 179, the last odd place within 200 - 20 = 180. It then turns back: frame 177 gives 179
    // - 2 * 88 = 3, and frame 178 is at 1 again.
    for (const auto& [frame, x] : {std::pair{0, 1}, {88, 177}, {89, 179}, {177, 3}, {178, 1}})
        EXPECT_EQ(ZQCSplash::BlockPosition(frame, 200, 20), x) << frame;

    int closings = 0;
    page->hook = [&](UINT message, WPARAM, LPARAM) { return message == WM_SPLASH_CLOSED ? ++closings : 0; };
    ShowSplash(ZQCWindowMgr::GetMainWindow());
    EXPECT_TRUE(display.WaitFor(u"尽在塔诺").Run());
    DestroySplash();
    // A second call must be harmless and send no further WM_SPLASH_CLOSED.
    DestroySplash();
    display.Run();
    EXPECT_FALSE(display.Shows(u"尽在塔诺"));
    EXPECT_EQ(closings, 1);
}
