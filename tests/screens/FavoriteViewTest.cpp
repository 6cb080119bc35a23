/*
 * Drives the downloads screen with keys, taps and window messages, and checks what it shows
 * against the download engine, the store of saved files and the disk. A test fills the engine or
 * the store, opens the screen in a window of its own and queues input steps that take effect when
 * the display runs. Engine and store are singletons, so a test can change them behind an open
 * prompt and see whether the answer still hits the item asked about. Saved items stand newest
 * first, and VK_RIGHT goes from the downloads to the files and on to the pictures.
 */
#include "screens/downloads/FavoriteView.h"

#include "foundation/Files.h"
#include "platform/window/Window.h"
#include "screens/MediaTest.h"
#include "screens/downloads/FavoriteCommand.h"
#include "screens/downloads/SpeedMeter.h"
#include "support/ScriptedServer.h"
#include "support/Sketch.h"
#include "ui/Messages.h"

namespace {

TEST(SpeedMeter, CountsFromTheSecondReadingAndAcrossAFinishedTask)
{
    // Read takes a byte total and a millisecond tick and gives KB per second. The tick wraps
    // between the first two readings: 244 - 0xFFFFFF00 is 500 in 32 bits, and 10240 bytes in half
    // a second make 20. Forget takes a finished task's bytes out of the last total, so 13312 -
    // (20480 - 10240) = 3072 bytes in one second make 3.
    SpeedMeter meter;
    EXPECT_EQ(meter.Read(10'240, 0xFFFF'FF00), 0U);
    EXPECT_EQ(meter.Read(20'480, 244), 20U);
    EXPECT_EQ(meter.Read(20'480, 1244), 0U);
    meter.Forget(10'240);
    EXPECT_EQ(meter.Read(13'312, 2244), 3U);
}

class FavoriteViewTest : public MediaTest {
protected:
    /// A file that has been opened is known by being gone.
    explicit FavoriteViewTest(DeviceKind kind = DeviceKind::Phone) : MediaTest(kind, "[programs]\nopen=rm\n")
    {
    }

    void Open()
    {
        // The window takes ownership, so the plain pointer is kept beforehand; it holds until that
        // window closes.
        auto created = std::make_unique<ZQCFavoriteView>();
        screen = created.get();
        Manager().OpenWindow(u"下载管理", std::move(created));
        display.Run();
    }

    /// A refresh without waiting for the second to pass.
    void Tick() { ZQCWindowMgr::SendCall(screen, WM_TIMER, TimerId::DownloadScreen); }

    MemoryDisplay& Choose(std::u16string_view item) { return display.Key(VK_F1).Click(item); }

    static void AddSaved(const std::u16string& name, ByteView content)
    {
        // The file is written before its record is added. The name alone decides what is a
        // picture, so broken.png counts as one in spite of its text.
        const std::u16string path = GetDownloadFolder() + name;
        SaveBuffer(path, content);
        ZQCFavoriteStore::GetInstance().Add(
            {.isPicture = IsImageFileName(name), .path = path, .fileName = name});
    }

    static bool Exists(const std::u16string& name) { return FileExists(GetDownloadFolder() + name); }
    static ZQCDownloadMgr& Engine() { return ZQCDownloadMgr::GetInstance(); }

    ZQCFavoriteView* screen = nullptr;
};

class TouchFavoriteViewTest : public FavoriteViewTest {
protected:
    TouchFavoriteViewTest() : FavoriteViewTest(DeviceKind::Touch) {}
};

TEST_F(FavoriteViewTest, ADownloadGoesThroughProgressPauseAndResumeToTheSavedPictures)
{
    constexpr size_t kFirstPart = 300 * 1024;
    // A small PNG padded with zeros to 1 MiB is large enough to be stopped half way and still
    // gives a thumbnail at the end.
    std::string file(AsText(MakePng({90, 60}, kRed)));
    file.resize(1024 * 1024);
    const ScriptedServer server([&](const ScriptedServer::Peer& peer) {
        if (peer.index == 0) {
            const std::string answer = HttpAnswer(file);
            // The difference of the two sizes is the length of the headers, so the first
            // connection gets those and 300K of the file, then stalls. The next one gets the rest
            // from byte 300 * 1024 = 307200.
            peer.Send(answer.substr(0, answer.size() - file.size() + kFirstPart));
            return peer.Hang();
        }
        peer.Send(HttpAnswer(file.substr(kFirstPart), "Content-Range: bytes 307200-1048575/1048576\r\n",
                             "206 Partial Content"));
    });
    Open();
    Engine().AddTask(server.Url(), u"sea.png");
    // 300K of 1024K is 29.3%, shown as 29%.
    ASSERT_TRUE(display.WaitFor(u"300K/1.00M").WaitFor(u"下载 29%").WaitFor(u"K/秒").Run());

    Choose(u"暂停").Run();
    EXPECT_TRUE(display.Shows(u"暂停"));
    EXPECT_EQ(screen->GetTitle(), u"下载");

    ASSERT_TRUE(Choose(u"开始").RunUntil([&] { return !display.Shows(u"sea.png"); }));
    EXPECT_EQ(Engine().GetCount(), 0);
    ASSERT_TRUE(display.Key(VK_RIGHT).Key(VK_RIGHT).WaitFor(u"sea.png").Run());
    EXPECT_EQ(FindColor(kRed).Size(), (SIZE{33, 22}));
}

TEST_F(FavoriteViewTest, DeleteTakesTheTaskThatWasAskedAboutWhateverHappensBehindThePrompt)
{
    const ScriptedServer server({HttpAnswer("whole")});
    // A new task goes to the front by default, so adding c, b, a lists a, b, c. They wait
    // unstarted until the test picks the moment to finish one.
    for (const char* name : {"c", "b", "a"})
        Engine().AddTask(server.Url(std::string("/") + name), std::u16string(1, *name) + u".zip",
                         {.start = false});
    Open();
    // The screen may take the finished task off its list before the wait looks at it.
    std::u16string started;
    // Queues steps that finish the task in row 0 while the prompt is open and then refresh the
    // screen, so that the list changes under the question. The name is read inside a step because
    // the steps run later than this call.
    const auto finishFirst = [&] {
        display.WaitFor(u"是否删除？").Then([&] {
            started = Engine().GetFileName(0);
            Engine().StartTask(0);
        });
        display.WaitUntil([&] {
            return Engine().GetFileName(0) != started || Engine().GetState(0) == DownloadState::Done;
        });
        display.Then([&] { Tick(); });
    };

    // The focus goes to b. When a finishes behind the prompt, b moves up to row 0 and c to row 1,
    // so a deletion by row number would take c instead of b.
    display.Key(VK_DOWN);
    Choose(u"删除").Click(u"取消");
    Choose(u"删除");
    finishFirst();
    ASSERT_TRUE(display.Key(VK_F1).Run());
    ASSERT_EQ(Engine().GetCount(), 1);
    EXPECT_EQ(Engine().GetFileName(0), u"c.zip");

    // This time it is the task in question that finishes, and another that takes its row.
    Engine().AddTask(server.Url("/d"), u"d.zip", {.atFront = false, .start = false});
    Choose(u"删除");
    finishFirst();
    // By now c has finished and d stands in its row, so the confirmed deletion must find nothing
    // to take.
    ASSERT_TRUE(display.Key(VK_F1).Run());
    EXPECT_TRUE(display.Shows(u"d.zip"));
    EXPECT_TRUE(Exists(u"a.zip") && Exists(u"c.zip"));

    ASSERT_TRUE(Choose(u"全部删除").WaitFor(u"是否全部删除？").Key(VK_F1).Run());
    EXPECT_EQ(Engine().GetCount(), 0);
    EXPECT_FALSE(display.Shows(u"d.zip"));
}

TEST_F(TouchFavoriteViewTest, SavedPicturesGetTheirThumbnailsAndAreDeletedWithTheirFiles)
{
    AddSaved(u"notes.txt", AsBytes("text"));
    AddSaved(u"broken.png", AsBytes("text"));
    AddSaved(u"blue.png", MakePng({10, 20}, kBlue));
    AddSaved(u"red.png", MakePng({66, 66}, kRed));
    Open();
    ASSERT_TRUE(display.Click(u"图片").RunUntil([&] { return !FindColor(kBlue).IsEmpty(); }));
    // Thumbnails keep their proportions within 33 by 33: 10 by 20 becomes 16 by 33, with the width
    // of 16.5 cut.
    EXPECT_EQ(FindColor(kBlue).Size(), (SIZE{16, 33}));
    EXPECT_EQ(FindColor(kRed).Size(), (SIZE{33, 33}));

    // Red is first as the newest, so one step down is blue, and the focus must survive the turn
    // for the right file to go.
    display.Key(VK_DOWN).Then(RotateScreen);
    ASSERT_TRUE(Choose(u"删除").Click(u"确定").Run());
    EXPECT_FALSE(Exists(u"blue.png") || display.Shows(u"blue.png"));
    EXPECT_TRUE(Exists(u"red.png"));

    ASSERT_TRUE(Choose(u"全部删除").Click(u"确定").Click(u"文件").WaitFor(u"notes.txt").Run());
    EXPECT_FALSE(Exists(u"red.png") || Exists(u"broken.png"));
    EXPECT_EQ(ZQCFavoriteStore::GetInstance().GetCount(), 1);
}

TEST_F(FavoriteViewTest, DeletingASavedFileTakesTheOneThatWasAskedAbout)
{
    AddSaved(u"notes.txt", AsBytes("text"));
    AddSaved(u"b.png", MakePng({10, 10}, kBlue));
    AddSaved(u"a.png", MakePng({10, 10}, kBlue));
    Engine().AddTask(u"http://a/t.zip", u"t.zip", {.start = false});
    Open();

    // Commands of the saved tabs that reach the downloads' tab have nothing to ask about there.
    for (const int command : {FavoriteCommand::DeleteSaved, FavoriteCommand::DeleteAllSaved}) {
        ZQCWindowMgr::SendCall(screen, WM_COMMAND, command);
        display.Run();
        EXPECT_FALSE(display.Shows(u"删除？"));
    }

    // Behind the prompt a download adds a row and the tab changes to the files.
    display.Key(VK_RIGHT).Key(VK_RIGHT);
    Choose(u"删除").WaitFor(u"是否删除？").Then([&] {
        // The new picture takes the row that a.png had. The key is sent straight to the screen,
        // because one from the display would go to the prompt.
        AddSaved(u"new.png", MakePng({10, 10}, kBlue));
        ZQCWindowMgr::SendCall(screen, WM_KEYDOWN, VK_LEFT);
    });
    ASSERT_TRUE(display.Click(u"确定").Run());
    EXPECT_FALSE(Exists(u"a.png"));
    EXPECT_TRUE(Exists(u"b.png") && Exists(u"new.png") && Exists(u"notes.txt"));

    ZQCWindowMgr::SendCall(screen, WM_KEYDOWN, VK_RIGHT);
    Choose(u"全部删除").WaitFor(u"是否全部删除？").Then([&] {
        // The answer applies to the pictures, which the question was about, although the files are
        // showing when it is given.
        ZQCWindowMgr::SendCall(screen, WM_KEYDOWN, VK_LEFT);
    });
    ASSERT_TRUE(display.Click(u"确定").Run());
    EXPECT_FALSE(Exists(u"b.png") || Exists(u"new.png"));
    EXPECT_TRUE(Exists(u"notes.txt"));
    EXPECT_EQ(Engine().GetCount(), 1);
}

TEST_F(FavoriteViewTest, EnterAndATapOpenASavedFile)
{
    AddSaved(u"b.txt", AsBytes("text"));
    AddSaved(u"a.txt", AsBytes("text"));
    Open();
    EXPECT_TRUE(display.Key(VK_RIGHT).Key(VK_RETURN).RunUntil([] { return !Exists(u"a.txt"); }));
    EXPECT_TRUE(Exists(u"b.txt"));
    EXPECT_TRUE(display.Click(u"b.txt").RunUntil([] { return !Exists(u"b.txt"); }));
}

TEST_F(FavoriteViewTest, LeavingClosesItsWindowUnlessThatIsTheLast)
{
    for (const int key : {VK_TBACK, VK_F2}) {
        Open();
        // The 3 key goes to the other window but keeps this one, which is why it can be found
        // again below. Closing it must also clear the engine's pointer to the screen.
        display.Key('3').Run();
        EXPECT_TRUE(IsClosed());
        Manager().SwitchWindow(Manager().FindFavoriteWindow(), true);
        display.Key(key).Run();
        EXPECT_EQ(Manager().GetWindowCount(), 1);
        EXPECT_EQ(Engine().m_pNotifyView, nullptr);
    }

    Open();
    // With the first window gone the downloads are the last one, so either key asks before the
    // program ends.
    Manager().CloseWindow(0);
    ASSERT_TRUE(display.Key(VK_TBACK).Click(u"否").Key(VK_F2).WaitFor(u"是否退出？").Run());
    display.Click(u"是").Run();
    EXPECT_FALSE(IsWindow(ZQCWindowMgr::GetMainWindow()));
}

TEST_F(TouchFavoriteViewTest, ItsButtonsFollowTheSkin)
{
    const auto buttons = [&] {
        display.Run();
        std::vector<COLORREF> row;
        // Row 307 runs through the soft key bar, as the pane above it ends at 22 + 272 = 294.
        for (int x = 0; x < 240; ++x)
            row.push_back(display.Pixel({x, 307}));
        return row;
    };
    Open();
    const std::vector<COLORREF> light = buttons();
    LoadSkin(u"夜间皮肤");
    Manager().UpdateViewImages();
    const std::vector<COLORREF> dark = buttons();
    EXPECT_NE(dark, light);

    Manager().CloseCurrentWindow();
    // A screen opened after the change must come up in the new skin too, not just one that was
    // told to update.
    Open();
    EXPECT_EQ(buttons(), dark);
}

} // namespace
