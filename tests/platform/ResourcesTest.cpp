/*
 * Checks the files built into the program and their installation onto a device. LoadResource gives
 * an empty result for a name that is not built in, and InstallShippedFiles has to be repeatable:
 * it completes an interrupted run but leaves a finished installation alone.
 */
#include "platform/kernel/Resources.h"

#include "support/FileSizeLimit.h"
#include "support/TestDevice.h"

#include <gmock/gmock.h>

TEST(Resources, PicturesAreBuiltInWhole)
{
    EXPECT_EQ(LoadResource("images/back.png").size(),
              file_size(SourceFolder() / "resources/images/back.png"));
    EXPECT_TRUE(AsText(LoadResource("images/back.png")).starts_with("\x89PNG"));
    EXPECT_TRUE(LoadResource("art/render.py").empty());
}

TEST(Resources, AnInstallationThatWasCutShortIsFinishedAtTheNextStart)
{
    const TestDevice device;
    {
        // The limit lasts only for this block, so the second installation can write whole files.
        const FileSizeLimit full(1000);
        ASSERT_FALSE(InstallShippedFiles());
    }
    ASSERT_TRUE(InstallShippedFiles());
    EXPECT_TRUE(device.ReadAppFile("Skin/default.zip").starts_with("PK"));
}

TEST(Resources, OnlyTheFirstStartInstallsTheSkins)
{
    const TestDevice device;
    ASSERT_TRUE(InstallShippedFiles());
    EXPECT_TRUE(device.ReadAppFile("Skin/default.zip").starts_with("PK"));
    EXPECT_FALSE(exists(device.AppPath("images")));

    // A user's own version of a skin file must survive later starts.
    device.WriteAppFile("Skin/Splash.png", "mine");
    ASSERT_TRUE(InstallShippedFiles());
    EXPECT_EQ(device.ReadAppFile("Skin/Splash.png"), "mine");
}
