#include "support/Drive.h"
#include "support/Folders.h"

#include <csignal>

namespace {

TEST(DeviceTest, ABadCommandIsRefusedAndTheNextOneServed)
{
    const TemporaryFolder root;
    Drive drive(root.Path());
    for (const char* line :
         {"", "dance", "key shift", "tap 1", "tap 1 x", "hold -1 5", "click", "shot /no/such/file"})
        EXPECT_FALSE(drive.Send(line)) << line;

    EXPECT_TRUE(drive.Wait("塔诺"));
    EXPECT_TRUE(drive.Shows("塔诺"));
    EXPECT_TRUE(drive.Shot(root.Path() / "screen.png"));
    EXPECT_GT(std::filesystem::file_size(root.Path() / "screen.png"), 0u);
}

TEST(DeviceTest, ASecondStartLeavesTheFirstRunning)
{
    const TemporaryFolder root;
    Drive first(root.Path());
    ASSERT_TRUE(first.Wait("塔诺"));

    EXPECT_EQ(Drive(root.Path()).WaitForExit(), 0);
    EXPECT_TRUE(first.Wait("塔诺"));
}

TEST(DeviceTest, ASignalEndsTheProgramInOrderEvenFromAMenu)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        const TemporaryFolder root;
        Drive drive(root.Path());
        ASSERT_TRUE(drive.Key("soft1"));
        drive.Signal(signal);
        EXPECT_EQ(drive.WaitForExit(), 0);
    }
}

} // namespace
