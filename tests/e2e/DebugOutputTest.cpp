/*
 * Logs in under a recognisable name, then restarts the browser on the same folder with debug
 * output on and checks that stderr reports the automatic login without that name.
 */
#include "support/Drive.h"
#include "support/Portal.h"
#include "ui/ViewCommand.h"

#include <cstdlib>
#include <fstream>

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::Not;

// The stand-in portal puts the user's name into the login cookie and into the address of the automatic login.
TEST(DebugOutput, ShowsNeitherCookiesNorTheAddressOfTheAutomaticLogin)
{
    const Portal portal;
    const TemporaryFolder root;
    std::ofstream(root.Path() / "device.ini") << portal.DeviceIni();
    const auto open = [&](Drive& drive, const std::string& path, std::string_view text) {
        drive.Wait("今日要闻");
        drive.Command(ViewCommand::Search);
        drive.Type(portal.Origin() + path);
        drive.Key("enter");
        return drive.Wait(text);
    };
    {
        // The block ends this browser before the next starts on the same folder, where two cannot
        // run together.
        Drive drive(root.Path());
        ASSERT_TRUE(open(drive, "/sample/resume.gbza?user=s3cret", "登录成功"));
    }

    setenv("TARNO_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    {
        Drive drive(root.Path());
        EXPECT_TRUE(open(drive, "/lanpo/subjectlist.gbza", "热门贴子"));
        // Proves that the name did arrive in this run, so its absence from the output means
        // something.
        EXPECT_TRUE(drive.Shows("你好，s3cret"));
    }
    unsetenv("TARNO_DEBUG");
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_THAT(output, HasSubstr("Auto login successfully"));
    EXPECT_THAT(output, HasSubstr("Cookie:***"));
    EXPECT_THAT(output, Not(HasSubstr("s3cret")));
}
