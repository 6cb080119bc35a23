// The whole program, from WinMain to its exit.

#include "net/cookies/CookieMgr.h"
#include "platform/display/MemoryDisplay.h"
#include "platform/kernel/CodePage.h"
#include "platform/window/Input.h"
#include "platform/window/Window.h"
#include "screens/StoreFiles.h"
#include "screens/downloads/DownloadMgr.h"
#include "screens/stores/Clipboard.h"
#include "screens/stores/History.h"
#include "shell/Startup.h"
#include "shell/WindowMgr.h"
#include "support/FileSizeLimit.h"
#include "support/Portal.h"
#include "support/TestDevice.h"
#include "ui/Messages.h"
#include "ui/ViewCommand.h"

#include <gmock/gmock.h>

namespace {

// Tests queue their script on the display first and then call WinMain, which plays it and returns
// when the program has closed. Steps queued after that call would come too late for it.
class MainWindow : public testing::Test {
protected:
    // Put ahead of each test's own steps, so that they begin only when the start page is showing.
    MainWindow() { display.WaitFor(u"新闻"); }

    /// Runs the program through the script and closes it.
    void RunProgram()
    {
        // Has to be the last step: it is what makes WinMain return.
        display.Then(QueueClose);
        EXPECT_EQ(WinMain(), 0);
        EXPECT_EQ(display.TakeFailure(), "");
    }

    MemoryDisplay& FinishDownload(std::u16string name, bool isPicture = false)
    {
        // The step keeps its own copy of the name, so the address passed in the message is still
        // good when the step runs, long after FinishDownload has returned.
        return display.Then(
            [=] { SendMessage(ZQCWindowMgr::GetMainWindow(), WM_DOWNLOAD_DONE, ToParam(&name), isPicture); });
    }

    /// A step that expects the text, however it is broken into lines.
    std::function<void()> Expect(std::u16string wanted)
    {
        return [this, wanted] {
            std::u16string shown;
            // Lines are joined without a separator, so a sentence wrapped over two lines is still
            // found as one piece.
            for (const ScreenText& line : display.Texts())
                shown += line.text;
            EXPECT_NE(shown.find(wanted), shown.npos) << WideToUtf8(shown);
        };
    }

    // Members are built in this order: the device's settings are made from the portal, so the
    // portal has to come first.
    Portal portal;
    TestDevice device{DeviceKind::Touch, portal.DeviceIni() + "[programs]\ninstaller = true\n"};
    MemoryDisplay display;
};

} // namespace

TEST_F(MainWindow, AFinishedDownloadIsReportedAndOnlyAPackageIsOfferedToTheInstaller)
{
    FinishDownload(u"a.png", true).Then(Expect(u"保存至下载图片列表")).Click(u"确定");
    // Neither a bare ".cab" nor a name that merely contains ".cab" before another extension counts
    // as a package, so both get the plain report.
    FinishDownload(u".cab").Then(Expect(u"保存至下载文件列表")).Click(u"确定");
    FinishDownload(u"a.cab.txt").Then(Expect(u"保存至下载文件列表")).Click(u"确定");

    const auto expectSilence = [&] { EXPECT_FALSE(display.Shows(u"提示信息")); };
    // The capital extension has to count as a package too. The file is really written, because the
    // installer is started for it.
    device.WriteAppFile("Download/a.CAB", "package");
    const std::u16string package = GetDownloadFolder() + u"a.CAB";
    FinishDownload(package)
        .Then(Expect(u"文件" + package + u"下载成功，是否安装？"))
        .Click(u"是")
        .Then(expectSilence);
    // This file is never written: refusing it passes in silence, while accepting it has to end in
    // the message that it cannot be installed.
    const std::u16string gone = GetDownloadFolder() + u"gone.cab";
    FinishDownload(gone).Click(u"否").Then(expectSilence);
    FinishDownload(gone).Click(u"是").WaitFor(u"无法安装").Then(Expect(u"无法安装" + gone));
    RunProgram();
}

TEST_F(MainWindow, ATapOnTheTitleBarBringsTheTaskBarAndAnotherSendsItAway)
{
    const auto expectTop = [&](int top) {
        return [=] { EXPECT_EQ(GetWindowRect(ZQCWindowMgr::GetMainWindow()), (RECT{0, top, 240, 320})); };
    };
    // With the window moved down to 26, the tap at y 36 lands 10 pixels below its top edge, on the
    // title bar again.
    FinishDownload(u"a.txt").Click(u"提示信息").Then(expectTop(26)).Tap({100, 36}).Then(expectTop(0));
    RunProgram();
}

TEST_F(MainWindow, TheClipboardIsSavedAtExit)
{
    display.Then([] { ZQCClipboard::GetInstance().Add(u"留下"); });
    RunProgram();
    EXPECT_NE(device.ReadAppFile("Data/Clipboard.dat"), "");
}

TEST_F(MainWindow, ClosingTheWindowOnAFullDiskSaysThatTheStoresWereNotSaved)
{
    // The system, ending the program, has no one to tell: its close shows nothing and waits for nothing.
    const std::pair<void (*)(), bool> closes[] = {{QueueClose, true}, {QueueShutdown, false}};
    for (const auto& [close, isTold] : closes) {
        std::optional<FileSizeLimit> fullDisk;
        display.Then([&] {
            ZQCClipboard::GetInstance().Add(u"留下");
            // The limit is set from inside the script, once the program is up, so that starting it
            // is not affected.
            fullDisk.emplace(0);
        });
        display.Then(close);
        bool wasTold = false;
        // For the system's close no wait is queued, and a prompt that did appear would be left
        // unanswered.
        if (isTold) display.WaitFor(u"保存失败。").Then([&] { wasTold = true; }).Click(u"确定");
        EXPECT_EQ(WinMain(), 0);
        EXPECT_EQ(wasTold, isTold);
        EXPECT_EQ(display.TakeFailure(), "");
        // Lifted before the next round, which starts the program anew; the file has to be empty
        // because nothing could be written to it.
        fullDisk.reset();
        EXPECT_EQ(device.ReadAppFile("Data/Clipboard.dat"), "");
        // The fixture's wait served the first round only, so each further start needs one of its
        // own.
        display.WaitFor(u"新闻");
    }
}

TEST_F(MainWindow, ACookieThatTheFileRefusedIsToldOfAtCloseAndSavedOnceTheDiskTakesIt)
{
    std::optional<FileSizeLimit> fullDisk;
    display.Then([&] {
        fullDisk.emplace(0);
        ZQCCookieMgr::GetInstance().GetJar(u"wap.a")->SetCookies(u"login=1");
    });
    display.Then(QueueClose);
    bool wasTold = false;
    display.WaitFor(u"保存失败。")
        .Then([&] {
            wasTold = true;
            // The disk takes data again while the prompt is still up, so the cookies can reach the
            // file after OK is pressed.
            fullDisk.reset();
        })
        .Click(u"确定");
    EXPECT_EQ(WinMain(), 0);
    EXPECT_TRUE(wasTold);
    EXPECT_EQ(display.TakeFailure(), "");
    // Reads the file afresh, so the check covers what was stored and not what the manager still
    // holds in memory.
    const ZQCCookieFile file;
    ASSERT_EQ(file.GetRecords().size(), 1);
    EXPECT_EQ(file.GetRecords()[0].cookies, u"login=1");
}

/// A screen whose store is saved as it closes.
struct StoreScreen {
    int command;
    std::u16string_view title;
    void (*change)();
    const char* file;
};

class ClosingOverAScreenPrompt : public MainWindow, public testing::WithParamInterface<StoreScreen> {};

TEST_P(ClosingOverAScreenPrompt, SavesAndTellsAgain)
{
    // What the screen could not keep stays for the close, which says so once more. The other stores have
    // nothing left to save.
    const StoreScreen& screen = GetParam();
    std::optional<FileSizeLimit> fullDisk;
    display.Then([&] {
        // Empties the list of unsaved changes first, so that the change made next is the only one
        // that can bring up a prompt.
        SaveStoresBeforeExit();
        screen.change();
        fullDisk.emplace(0);
        PostMessage(ZQCWindowMgr::GetMainWindow(), WM_COMMAND, screen.command);
    });
    const ZQCPage* screenPrompt = nullptr;
    display.WaitFor(screen.title).Key(VK_F2).WaitFor(u"保存失败。").Then([&] {
        // Both prompts show the same text, so the screen's own is remembered by its address. The
        // close is queued while that one is still in front.
        screenPrompt = ZQCWindowMgr::GetInstance().GetCurrentView();
        QueueClose();
    });
    bool wasTold = false;
    // Waiting for the text would be met by the old prompt; a different view in front means that
    // the close's own has taken over.
    display.WaitUntil([&] { return ZQCWindowMgr::GetInstance().GetCurrentView() != screenPrompt; })
        .Then([&] {
            wasTold = IsWindowVisible(ZQCWindowMgr::GetMainWindow()) && display.Shows(u"保存失败。");
            // Lifting the limit before OK lets the last attempt succeed, so the text has to be in
            // the file afterwards.
            fullDisk.reset();
        })
        .Click(u"确定");
    EXPECT_EQ(WinMain(), 0);
    EXPECT_TRUE(wasTold);
    EXPECT_EQ(display.TakeFailure(), "");
    EXPECT_THAT(device.ReadAppFile(screen.file), testing::HasSubstr(Utf16(u"留下")));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ClosingOverAScreenPrompt,
    testing::Values(StoreScreen{ViewCommand::History, u"历史",
                                [] { ZQCHistory::GetInstance().Add(u"留下", u"http://a/"); },
                                "Data/History.dat"},
                    StoreScreen{ViewCommand::Clipboard, u"剪贴板",
                                [] { ZQCClipboard::GetInstance().Add(u"留下"); }, "Data/Clipboard.dat"}),
    [](const testing::TestParamInfo<StoreScreen>& screen) {
        const std::string_view file = screen.param.file;
        // Takes what lies between the slash and the dot: in "Data/History.dat" these are at 4 and
        // 12, which gives 7 characters from 5, "History". A test name may not contain either sign.
        return std::string(file.substr(file.find('/') + 1, file.find('.') - file.find('/') - 1));
    });

TEST_F(MainWindow, ASignalWhileTheClosePromptIsUpEndsTheProgramAtOnce)
{
    const FileSizeLimit fullDisk(0);
    display.Then([] { ZQCClipboard::GetInstance().Add(u"留下"); });
    display.Then(QueueClose).WaitFor(u"保存失败。").Then(QueueShutdown);
    bool wasPromptLeftUp = false;
    // Queued after the shutdown. The flag stays false if the prompt is gone by then, and also if
    // the program ends before this step is reached.
    display.Then([&] { wasPromptLeftUp = display.Shows(u"保存失败。"); });
    EXPECT_EQ(WinMain(), 0);
    EXPECT_FALSE(wasPromptLeftUp);
}
