/*
 * Runs dialogs on the test display and checks how they end, what input they hold back and how long
 * their windows live. DoModal blocks until the dialog has ended, so the steps that close it are
 * queued on the display first and run inside the call. WatchfulDialog claims WM_USER before it is
 * dispatched and notes which window it was meant for.
 */
#include "shell/Dialog.h"

#include "platform/system/ResourceTables.h"
#include "platform/window/Window.h"
#include "support/UiTest.h"

namespace {

class WatchfulDialog : public ZQCDialog {
public:
    std::vector<HWND> eaten;

protected:
    bool PreTranslateMessage(const MSG& message) override
    {
        // False hands every other message on to its normal handling, which the closing messages in
        // these tests depend on.
        if (message.message != WM_USER) return false;
        eaten.push_back(message.hwnd);
        return true;
    }
};

class DialogTest : public UiTest {
protected:
    DialogResult Run() { return dialog.DoModal(IDD_TEXT_INPUT, ZQCWindowMgr::GetMainWindow()); }

    WatchfulDialog dialog;
};

TEST_F(DialogTest, EndsWithTheWayItWasClosed)
{
    const struct {
        UINT message;
        WPARAM wParam;
        DialogResult result;
    } cases[] = {
        {WM_COMMAND, IDOK, DialogResult::Ok},
        {WM_COMMAND, IDCANCEL, DialogResult::Cancel},
        {WM_KEYDOWN, VK_ESCAPE, DialogResult::Cancel},
        {WM_CLOSE, 0, DialogResult::Closed},
    };
    for (const auto& each : cases) {
        display.Then([&] { PostMessage(dialog.GetHandle(), each.message, each.wParam); });
        EXPECT_EQ(Run(), each.result);
        EXPECT_EQ(dialog.GetHandle(), nullptr);
    }
    // No closing step is queued here, so DoModal has to come back by itself.
    EXPECT_EQ(dialog.DoModal(1, nullptr), DialogResult::None);
}

TEST_F(DialogTest, KeepsTheInputFromItsParentAndSeesItsControlsMessagesFirst)
{
    int taps = 0;
    page->hook = [&](UINT message, WPARAM, LPARAM) { return message == WM_LBUTTONDOWN && ++taps; };
    HWND control = nullptr;
    display
        .Then([&] {
            MoveWindow(dialog.GetHandle(), {0, 30, 50, 80});
            control =
                CreateWindowEx({.style = WS_CHILD, .parent = dialog.GetHandle(), .procedure = DefWindowProc});
            PostMessage(control, WM_USER);
            // The main window's message must not pass through the dialog's filter: `eaten` has to
            // hold the control alone.
            PostMessage(ZQCWindowMgr::GetMainWindow(), WM_USER);
        })
        .Tap({200, 200})
        .Then([&] { PostMessage(dialog.GetHandle(), WM_CLOSE); });
    Run();
    EXPECT_EQ(dialog.eaten, std::vector{control});
    EXPECT_EQ(taps, 0);

    // The same tap counts once the dialog is closed, which proves that the spot does reach the
    // page and that the zero above was the dialog's doing.
    display.Tap({200, 200}).Run();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(GetFocus(), ZQCWindowMgr::GetMainWindow());
}

// The object answers for one window at a time: a window that no object handles would stay on the
// screen for good.
TEST_F(DialogTest, ASecondWindowTakesThePlaceOfTheFirstAndNoneOutlivesTheObject)
{
    const HWND parent = ZQCWindowMgr::GetMainWindow();
    HWND second = nullptr;
    {
        WatchfulDialog twice;
        ASSERT_TRUE(twice.Create(IDD_TEXT_INPUT, parent));
        const HWND first = twice.GetHandle();
        ASSERT_TRUE(twice.Create(IDD_TEXT_INPUT, parent));
        second = twice.GetHandle();
        EXPECT_NE(second, first);
        EXPECT_FALSE(IsWindow(first));
        EXPECT_TRUE(IsWindow(second));
    }
    EXPECT_FALSE(IsWindow(second));
}

} // namespace
