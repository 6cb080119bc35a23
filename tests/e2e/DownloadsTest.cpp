// Downloads that are interrupted, in the real program and against a real server.

#include "foundation/Format.h"
#include "support/BrowserTest.h"
#include "ui/ViewCommand.h"

#include <csignal>

#include <gmock/gmock.h>

using testing::AssertionResult;
using testing::HasSubstr;

namespace {

class DownloadsTest : public BrowserTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    static std::string Name(int file) { return Format("%d.zip", file); }

    /// Each file has its own size, which tells the rows' figures apart.
    static size_t Kilobytes(int file) { return 300 + file; }

    static std::string Content(int file)
    {
        std::string content;
        for (int number = file; content.size() < Kilobytes(file) * 1024; ++number)
            content += std::to_string(number);
        return content;
    }

    /// Types the file's address into the browser window and accepts the offer.
    AssertionResult Download(int file)
    {
        nginx.Publish(Name(file), Content(file));
        if (drive->Shows("正在下载")) drive->Key("3");
        drive->Command(ViewCommand::Search);
        drive->Type(Format("%s", nginx.Url("/" + Name(file))));
        drive->Key("enter");
        if (AssertionResult offered = drive->Wait("下载附件"); !offered) return offered;
        drive->Key("soft1");
        return drive->Wait("正在下载");
    }

    AssertionResult Choose(int file, std::string_view item)
    {
        if (AssertionResult found = drive->Click(Name(file)); !found) return found;
        drive->Key("soft1");
        return drive->Click(item);
    }

    AssertionResult WaitUntilStalled(int file) { return drive->Wait(Format("20K/%dK", Kilobytes(file))); }

    AssertionResult WaitUntilAnnounced(int file)
    {
        // The notice names the saved file by its path, which may break across lines.
        if (AssertionResult announced = drive->Wait("下载成功"); !announced) return announced;
        std::string shown;
        for (const Drive::Text& line : drive->Texts())
            shown += line.text;
        if (shown.find(Name(file) + "下载成功") == shown.npos) return testing::AssertionFailure() << shown;
        // Behind the notice, the file's row reads as done.
        const std::string whole = Format("%dK/%dK", Kilobytes(file), Kilobytes(file));
        if (!drive->Shows(whole) || !drive->Shows("完成"))
            return testing::AssertionFailure() << "not done: " << shown;
        return drive->Click("确定");
    }

    /// A download from the first byte all but stops after 20K; only a request for the rest gets it.
    Nginx nginx{R"(if ($http_range = "bytes=0-") { set $limit_rate 1; } limit_rate_after 20k;)"};
};

TEST_F(DownloadsTest, ThreeRunAndEachResumesAfterAPauseOrAKill)
{
    constexpr int kFiles = 4;
    for (int file = 0; file < kFiles; ++file)
        ASSERT_TRUE(Download(file));
    for (const int file : {0, 1, 2})
        ASSERT_TRUE(WaitUntilStalled(file));
    EXPECT_TRUE(drive->Shows("等待"));

    // Each pause leaves its slot to the download that waits.
    ASSERT_TRUE(Choose(0, "暂停"));
    ASSERT_TRUE(WaitUntilStalled(3));
    ASSERT_TRUE(Choose(0, "开始"));
    ASSERT_TRUE(drive->Wait("等待"));
    ASSERT_TRUE(Choose(1, "暂停"));
    ASSERT_TRUE(WaitUntilAnnounced(0));

    drive->Signal(SIGKILL);
    ASSERT_EQ(drive->WaitForExit(), -1);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(drive->Command(ViewCommand::Downloads));
    for (const int file : {1, 2, 3}) {
        ASSERT_TRUE(Choose(file, "开始"));
        ASSERT_TRUE(WaitUntilAnnounced(file));
    }

    // The server logs a request before it answers the next.
    ASSERT_TRUE(Download(kFiles) && WaitUntilStalled(kFiles));
    for (int file = 0; file < kFiles; ++file) {
        EXPECT_THAT(nginx.ReadLog(), HasSubstr(Name(file) + " HTTP/1.1 bytes=20"));
        EXPECT_TRUE(Read(kAppFolder / "Download" / Name(file)) == Content(file)) << file;
    }
}

} // namespace
