/*
 * Checks how the program starts, answers and ends as a process: bad commands, a second start on
 * the same folder, a missing font and signals. Exit codes and captured stderr are the evidence,
 * beside what the screen shows.
 */
#include "support/BrowserTest.h"

#include <csignal>
#include <cstdlib>
#include <fstream>

namespace {

using DeviceTest = BrowserTest;

TEST_F(DeviceTest, ABadCommandIsRefusedAndTheNextOneServed)
{
    Drive drive(root.Path());
    for (const char* line :
         {"", "dance", "key shift", "tap 1", "tap 1 x", "hold -1 5", "click", "shot /no/such/file"})
        EXPECT_FALSE(drive.Send(line)) << line;

    // An answer here shows that none of the refused lines stopped the command loop.
    EXPECT_TRUE(drive.Wait("新闻"));
    EXPECT_TRUE(drive.Shows("新闻"));
    EXPECT_TRUE(drive.Shot(root.Path() / "screen.png"));
    EXPECT_GT(std::filesystem::file_size(root.Path() / "screen.png"), 0u);
}

TEST_F(DeviceTest, ASecondStartLeavesTheFirstRunning)
{
    Drive first(root.Path());
    ASSERT_TRUE(first.Wait("新闻"));

    EXPECT_EQ(Drive(root.Path()).WaitForExit(), 0);
    EXPECT_TRUE(first.Wait("新闻"));
}

TEST_F(DeviceTest, WithoutAChineseFontItSaysSoAndEnds)
{
    const std::filesystem::path rules = root.Path() / "fonts.conf";
    // The configuration lists no font folder, so fontconfig finds nothing; the variable must be
    // set before the program starts.
    std::ofstream(rules) << "<fontconfig><cachedir>" << root.Path().string() << "</cachedir></fontconfig>";
    setenv("FONTCONFIG_FILE", rules.c_str(), 1);

    testing::internal::CaptureStderr();
    EXPECT_EQ(Drive(root.Path()).WaitForExit(), EXIT_FAILURE);
    unsetenv("FONTCONFIG_FILE");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tarno: no Chinese font is installed (the package fonts-wqy-microhei has one)\n");
}

TEST_F(DeviceTest, ASignalEndsTheProgramInOrderEvenFromAMenu)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        Drive drive(root.Path());
        ASSERT_TRUE(drive.Wait("新闻"));
        ASSERT_TRUE(drive.Key("soft1"));
        // Makes sure the menu is open when the signal arrives. Exit code 0 then tells an orderly
        // end from a death by the signal.
        ASSERT_TRUE(drive.Shows("退出"));
        drive.Signal(signal);
        EXPECT_EQ(drive.WaitForExit(), 0);
    }
}

} // namespace
