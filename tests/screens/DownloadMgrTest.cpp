#include "screens/downloads/DownloadMgr.h"

#include "foundation/Format.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/FileSystem.h"
#include "screens/StoreFiles.h"
#include "screens/downloads/DownloadTask.h"
#include "screens/downloads/FavoriteStore.h"
#include "shell/TitleBar.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedServer.h"
#include "support/UiTest.h"
#include "support/WebServers.h"
#include "ui/Messages.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using enum DownloadState;

namespace {

const ZQCDownloadOptions kAppend{.atFront = false};
const ZQCDownloadOptions kAppendPaused{.atFront = false, .start = false};

std::string ListRecord(uint32_t total, uint32_t received, const std::u16string& name)
{
    return U32(-1) + U32(total) + U32(received) + Counted(u"http://a/" + name) +
           Counted(GetDownloadFolder() + name) + Counted(u"k=v") + Counted(name) + Counted(u"");
}

class DownloadMgrTest : public UiTest {
protected:
    DownloadMgrTest()
    {
        page->hook = [this](UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == WM_DOWNLOAD_DONE)
                announced.push_back(Format("%s %d", *FromParam<const std::u16string>(wParam), lParam));
            return 0;
        };
    }

    ~DownloadMgrTest() override
    {
        ZQCDownloadMgr::DestroyInstance();
        ZQCFavoriteStore::DestroyInstance();
    }

    static ZQCDownloadMgr& Downloads() { return ZQCDownloadMgr::GetInstance(); }

    static std::vector<DownloadState> States()
    {
        std::vector<DownloadState> states(Downloads().GetCount());
        for (int i = 0; i < Count(states); ++i)
            states[i] = Downloads().GetState(i);
        return states;
    }

    /// Schedules meanwhile, as the download screen does.
    bool RunUntil(const std::vector<DownloadState>& states)
    {
        return display.RunUntil([&] {
            Downloads().Schedule();
            return States() == states;
        });
    }

    bool IsThere(const std::string& name) const { return exists(device.AppPath("Download/" + name)); }

    std::vector<std::string> announced;
};

TEST_F(DownloadMgrTest, ThreeRunAndEachResumesAfterAPauseOrARestart)
{
    // The first answer stops for good after a part; only a request for the rest gets it.
    const Nginx nginx(R"(if ($http_range = "bytes=0-") { set $limit_rate 1; } limit_rate_after 20k;)");
    std::string content;
    for (int i = 0; content.size() < 300'000; ++i)
        content += std::to_string(i);
    for (int i = 0; i < 4; ++i) {
        nginx.Publish(Format("%d.zip", i), content);
        Downloads().AddTask(nginx.Url(Format("/%d.zip", i)), Format(u"%d.zip", i), kAppend);
    }
    Downloads().SaveList();
    const std::string listAtStart = device.ReadAppFile("Data/cList.dat");
    const auto hasBegun = [](int index) { return Downloads().GetReceived(index) > 0; };
    ASSERT_TRUE(display.RunUntil([&] { return hasBegun(0) && hasBegun(1) && hasBegun(2); }));
    EXPECT_FALSE(Downloads().StartTask(3));
    EXPECT_THAT(States(), ElementsAre(Running, Running, Running, Waiting));

    Downloads().PauseTask(0);
    const uint64_t paused = Downloads().GetReceived(0);
    EXPECT_EQ(device.ReadAppFile("Download/0.tmp"), content.substr(0, paused));
    EXPECT_TRUE(Downloads().StartTask(0));
    ASSERT_TRUE(RunUntil({Done, Running, Running, Running}));
    EXPECT_EQ(Downloads().GetTotal(0), content.size());
    EXPECT_EQ(Downloads().GetReceived(0), content.size());
    ASSERT_TRUE(display.RunUntil([&] { return hasBegun(3); }));

    ZQCDownloadMgr::DestroyInstance();
    device.WriteAppFile("Data/cList.dat", listAtStart);
    Downloads().LoadList();
    EXPECT_THAT(States(), ElementsAre(Done, Paused, Paused, Paused));
    for (int i = 1; i < 4; ++i)
        Downloads().StartTask(i);
    ASSERT_TRUE(RunUntil({Done, Done, Done, Done}));

    EXPECT_THAT(nginx.ReadLog(), HasSubstr(Format("/0.zip HTTP/1.1 bytes=%d- 206", paused)));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(device.ReadAppFile(Format("Download/%d.zip", i)) == content);
        EXPECT_FALSE(IsThere(Format("%d.tmp", i)));
    }
    EXPECT_EQ(Downloads().AddTask(nginx.Url("/0.zip"), u"again.zip"), 0);
}

TEST_F(DownloadMgrTest, ADownloadBrokenByAFullDiskKeepsItsTotalAndResumesWhole)
{
    const Nginx nginx;
    const std::string content(300'000, 'z');
    nginx.Publish("big.zip", content);
    Downloads().AddTask(nginx.Url("/big.zip"), u"big.zip", kAppend);
    ASSERT_TRUE(Downloads().SaveList());
    {
        const FileSizeLimit diskFillsUp(100'000);
        ASSERT_TRUE(RunUntil({Error}));
        EXPECT_EQ(Downloads().GetTotal(0), content.size());
        // Nothing more goes onto the disk, not even the list at exit.
        const FileSizeLimit fullDisk(0);
        ZQCDownloadMgr::DestroyInstance();
    }

    Downloads().LoadList();
    EXPECT_EQ(Downloads().GetTotal(0), content.size());
    EXPECT_GT(Downloads().GetReceived(0), 0);
    Downloads().StartTask(0);
    ASSERT_TRUE(RunUntil({Done}));
    EXPECT_TRUE(device.ReadAppFile("Download/big.zip") == content);
}

TEST_F(DownloadMgrTest, FailuresFreeTheirSlotsAndSuccessesAreFiled)
{
    const Nginx nginx;
    nginx.Publish("file", "content");
    Downloads().AddTask(nginx.Url("/missing"), u"a", kAppend);
    Downloads().AddTask(u"http://nowhere.invalid/", u"b", kAppend);
    Downloads().AddTask(nginx.Url("/file?c"), u"c", {.cookie = u"a\r\nHost: b", .atFront = false});
    Downloads().AddTask(nginx.Url("/file?d"), u"photo.JPG", kAppend);
    ASSERT_TRUE(RunUntil({Error, Error, Error, Done}));
    Downloads().AddTask(nginx.Url("/file?e"), u"x.tmp");
    ASSERT_TRUE(RunUntil({Done, Error, Error, Error, Done}));

    const std::u16string folder = GetDownloadFolder();
    EXPECT_THAT(announced, ElementsAre(Format("%sphoto.JPG 1", folder), Format("%sx.tmp 0", folder)));
    EXPECT_EQ(ZQCFavoriteStore::GetInstance().GetAt(1)->GetType(), ItemType::SavedPicture);
    Downloads().RemoveFinishedTask(0);
    EXPECT_EQ(device.ReadAppFile("Download/x.tmp"), "content");

    EXPECT_TRUE(IsThere("a.tmp"));
    Downloads().RemoveTask(0);
    EXPECT_FALSE(IsThere("a.tmp"));
    Downloads().RemoveAllTasks();
    EXPECT_FALSE(IsThere("photo.JPG"));
    EXPECT_EQ(device.ReadAppFile("Data/cList.dat"), "");
}

TEST_F(DownloadMgrTest, AFailedRenameKeepsTheOnlyCopy)
{
    const ScriptedServer server({HttpAnswer("content")});
    Downloads().AddTask(server.Url(), u"a.zip", {.cookie = u"k=v"});
    device.WriteAppFile("Download/a.zip/in the way", "x");
    ASSERT_TRUE(RunUntil({Error}));

    EXPECT_THAT(server.Requests().front(), HasSubstr("Cookie: k=v\r\n"));
    EXPECT_EQ(device.ReadAppFile("Download/a.tmp"), "content");
    EXPECT_TRUE(announced.empty());
}

TEST_F(DownloadMgrTest, APauseWinsOverAResultThatIsOnItsWay)
{
    // The body comes once the list keeps the total, which the worker waits for.
    Event listSaved;
    Event hungUp;
    const ScriptedServer server([&](const ScriptedServer::Peer& peer) {
        const std::string answer = HttpAnswer("content");
        const size_t body = answer.find("\r\n\r\n") + 4;
        peer.Send(answer.substr(0, body));
        listSaved.Wait();
        peer.Send(answer.substr(body));
        peer.Hang();
        hungUp.Set();
    });
    Downloads().AddTask(server.Url(), u"a.zip");
    ASSERT_TRUE(display.RunUntil([&] { return !device.ReadAppFile("Data/cList.dat").empty(); }));
    listSaved.Set();
    hungUp.Wait();
    Downloads().PauseTask(0);
    display.Run();

    EXPECT_THAT(States(), ElementsAre(Paused));
    EXPECT_FALSE(IsThere("a.zip"));
    EXPECT_TRUE(announced.empty());
}

TEST_F(DownloadMgrTest, NamesStayInTheFolderAndApart)
{
    device.WriteAppFile("Download/a.zip", "x");
    device.WriteAppFile("Download/b.tmp", "x");
    const std::pair<std::u16string, std::u16string> names[] = {
        {u"a.zip", u"a(1).zip"},
        {u"A.zip", u"A(2).zip"},
        {u"b.zip", u"b(1).zip"},
        {u"c.zip", u"c.zip"},
        {u"c.rar", u"c(1).rar"},
        {u"c.tmp", u"c(2).tmp"},
        {u"..\\Data\\Setting.ini", u"Setting.ini"},
        {u"../d.e/plain", u"plain"},
        {u"..", u"noname.dat"},
        {u"what?.txt", u"what_.txt"},
    };
    for (const auto& [given, expected] : names) {
        const int index =
            Downloads().AddTask(u"http://a/" + given, GetDownloadFolder() + given, kAppendPaused);
        EXPECT_EQ(Downloads().GetFileName(index), expected);
    }
}

TEST_F(DownloadMgrTest, ALongNameIsShortenedToWhatTheFileSystemTakes)
{
    const auto repeat = [](std::u16string_view text, int times) {
        std::u16string repeated;
        for (int time = 0; time < times; ++time)
            repeated += text;
        return repeated;
    };
    const std::u16string ascii = repeat(u"a", 300) + u".zip";
    const std::pair<std::u16string, std::u16string_view> cases[] = {
        {ascii, u".zip"},                        // longer than a path of the device
        {repeat(u"中", 100) + u".txt", u".txt"}, // longer than a name of the host, in UTF-8
        {repeat(u"😀", 70) + u".png", u".png"},   // characters of two units each
        {repeat(u"d", 300) + u".7", u".7"},      // its temporary file is longer
        {u"b." + repeat(u"c", 300), u""},        // all extension
        {ascii, u".zip"},                        // numbered
    };
    const ScriptedServer server({HttpAnswer("content")});
    for (int index = 0; index < Count(cases); ++index)
        Downloads().AddTask(Format(u"%s?%d", server.Url(), index), cases[index].first, kAppend);
    ASSERT_TRUE(RunUntil(std::vector(std::size(cases), Done)));

    const std::u16string folder = GetDownloadFolder();
    for (int index = 0; index < Count(cases); ++index) {
        const auto& [offered, extension] = cases[index];
        const std::u16string saved = Downloads().GetFileName(index);
        EXPECT_EQ(device.ReadAppFile("Download/" + WideToUtf8(saved)), "content");
        EXPECT_LT(folder.size() + GetTemporaryPath(saved).size(), MAX_PATH);
        EXPECT_GT(WideToUtf8(saved).size(), 200u);
        EXPECT_EQ(Utf8ToWide(WideToUtf8(saved)), saved);
        EXPECT_TRUE(saved.ends_with(extension));
        EXPECT_TRUE(offered.starts_with(saved.substr(0, 20))) << index;
    }
    const std::u16string first = Downloads().GetFileName(0);
    EXPECT_EQ(Downloads().GetFileName(5), first.substr(0, first.size() - 4) + u"(1).zip");
}

TEST_F(DownloadMgrTest, RefusesOtherSchemesAndRepeats)
{
    ZQCTitleBar::GetInstance().SetShown(true);
    const auto add = [](std::u16string_view url, int id) {
        return Downloads().AddTask(url, u"a", {.id = id, .atFront = false, .start = false});
    };
    EXPECT_EQ(add(u"https://a/", -1), -1);
    EXPECT_EQ(add(u"HTTP://a/", -1), 0);
    EXPECT_EQ(add(u"HTTP://a/", -1), -1);
    EXPECT_EQ(add(u"HTTP://a/", 5), 1);
    EXPECT_EQ(add(u"http://b/", 5), -1);
    EXPECT_FALSE(ZQCTitleBar::GetInstance().IsHidden());
}

TEST_F(DownloadMgrTest, TheFirstAddKeepsTheStoredTasks)
{
    const std::string stored =
        ListRecord(4'000'000'000, 1'000'000'000, u"big") + ListRecord(0, -1, u"unsized");
    device.WriteAppFile("Data/cList.dat", stored);
    Downloads().AddTask(u"http://a/new", u"new", {.cookie = u"k=v", .start = false});
    Downloads().LoadList();
    EXPECT_EQ(Downloads().GetPercent(1), 25);
    EXPECT_EQ(Downloads().GetPercent(2), 0);
    EXPECT_EQ(Downloads().GetTotalPercent(), 25);

    ZQCDownloadMgr::DestroyInstance();
    EXPECT_EQ(device.ReadAppFile("Data/cList.dat"), ListRecord(0, 0, u"new") + stored);
}

TEST_F(DownloadMgrTest, AStoredTaskShowsWhatItsTemporaryFileHolds)
{
    // The list was last saved when the task was added; a kill came after a part had arrived.
    device.WriteAppFile("Data/cList.dat", ListRecord(0, 0, u"part.zip") + ListRecord(9, 0, u"none.zip"));
    device.WriteAppFile("Download/part.tmp", std::string(7000, 'x'));
    Downloads().LoadList();
    EXPECT_EQ(Downloads().GetReceived(0), 7000);
    EXPECT_EQ(Downloads().GetReceived(1), 0);
    EXPECT_THAT(States(), ElementsAre(Paused, Paused));
}

} // namespace
