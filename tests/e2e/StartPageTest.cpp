// Starting the program, with a portal and without one.

#include "foundation/Md5.h"
#include "net/Http.h"
#include "platform/kernel/CodePage.h"
#include "support/BrowserTest.h"
#include "support/TestDevice.h"
#include "support/WebServers.h"

#include <set>
#include <utility>

#include <gmock/gmock.h>

namespace {

class StartPageTest : public BrowserTestOnDevices {
protected:
    std::string Fetch(std::string_view path) const
    {
        const TestDevice device;
        ZQCHttp http;
        http.m_fAsync = false;
        EXPECT_EQ(http.DownLoad(portal.Url(path)), NetResult::Success);
        return std::string(AsText(http.m_Body.Snapshot().bytes));
    }

    /// Starts the program while the portal is down, and answers the prompt that says so.
    testing::AssertionResult LaunchWithoutThePortal()
    {
        portal.Stop();
        Launch();
        if (testing::AssertionResult told = drive->Wait("对方网站无应答。"); !told) return told;
        return drive->Key("soft2");
    }

    std::string ReadSavedPage(std::string_view path) const
    {
        return Read(kAppFolder / "Data" / WideToUtf8(Md5HexW(portal.Url(path))));
    }
};

INSTANTIATE_TEST_SUITE_P(, StartPageTest, testing::Values(DeviceKind::Phone, DeviceKind::Touch));

TEST_P(StartPageTest, TheSplashGivesWayToTheTabsWhosePagesAreSavedAsTheyCame)
{
    portal.Pause();
    Launch();
    ASSERT_TRUE(drive->Wait("尽在塔诺"));
    portal.Resume();
    ASSERT_TRUE(drive->Wait("今日要闻"));
    EXPECT_TRUE(Shows({"首页", "新闻", "示例", "岚坡", "塔诺一下", "书签"}));
    EXPECT_FALSE(drive->Shows("尽在塔诺"));

    for (const char* path : {"/tabinfo.gbza", "/tab/home.gbza", "/tab/news.gbza", "/tab/forum.gbza"}) {
        EXPECT_TRUE(Eventually([&] { return !ReadSavedPage(path).empty(); })) << path;
        EXPECT_TRUE(ReadSavedPage(path) == Fetch(path)) << path;
    }
    EXPECT_EQ(Read(kAppFolder / "thirdcfg.dat"), "version=1.0.9.26\r\n");
}

/// Stopped behind the splash, before the start page has come, the view still has a start page whose search
/// box opens an address, as when the portal does not answer.
TEST_P(StartPageTest, AStopBeforeTheStartPageHasComeLeavesABareStartPage)
{
    portal.Pause();
    Launch();
    ASSERT_TRUE(drive->Wait("尽在塔诺"));
    ASSERT_TRUE(HasKeypad() ? drive->Key("soft2") : drive->Command(502));
    EXPECT_TRUE(drive->Wait("塔诺一下"));
    EXPECT_FALSE(drive->Shows("尽在塔诺"));
    portal.Resume();
}

TEST_P(StartPageTest, EachTabHasItsOwnPageAndKindOfSearch)
{
    struct Tab {
        std::string_view title, text, search;
    };
    const Tab tabs[] = {{"新闻", "双星伴月", "搜索新闻"},
                        {"示例", "文字与排版", "塔诺一下"},
                        {"岚坡", "热门贴子", "进坡、搜岚"},
                        {"首页", "今日要闻", "塔诺一下"}};
    ASSERT_TRUE(Start());
    std::string_view previous = "今日要闻";
    for (const Tab& tab : tabs) {
        ASSERT_TRUE(HasKeypad() ? drive->Key("soft2") : drive->Click(tab.title));
        ASSERT_TRUE(drive->Wait(tab.text));
        EXPECT_TRUE(Shows({tab.search}));
        EXPECT_FALSE(drive->Shows(std::exchange(previous, tab.text)));
    }
}

TEST_P(StartPageTest, WithoutAPortalTheMenusWorkAndKeyZeroTriesAgain)
{
    // Without its tabs the start page has the title bar in their place, and nothing above it.
    const auto aboveSearchBox = [&] {
        const int searchRow = drive->Find("书签")->rect.top;
        std::set<std::string> above;
        for (const Drive::Text& line : drive->Texts()) {
            if (line.rect.top < searchRow) above.insert(line.text);
        }
        return above;
    };
    ASSERT_TRUE(LaunchWithoutThePortal());
    ASSERT_TRUE(drive->Wait("塔诺一下"));
    EXPECT_THAT(aboveSearchBox(),
                testing::UnorderedElementsAre("掌上塔诺", testing::ContainsRegex("^[0-9]+:[0-9]+$")));

    ASSERT_TRUE(drive->Key("soft1 6"));
    ASSERT_TRUE(drive->Wait("内部版本号"));
    ASSERT_TRUE(drive->Key("soft2"));

    portal.Launch();
    ASSERT_TRUE(drive->Key("0"));
    ASSERT_TRUE(drive->Wait("今日要闻"));
    EXPECT_THAT(aboveSearchBox(), testing::UnorderedElementsAre("首页", "新闻", "示例", "岚坡"));
}

TEST_P(StartPageTest, WithoutAPortalAtAFirstStartTheSearchBoxStillOpensAnAddress)
{
    ASSERT_TRUE(LaunchWithoutThePortal());
    ASSERT_TRUE(drive->Wait("塔诺一下"));

    portal.Launch();
    // No tab strip stands before the search box.
    ASSERT_TRUE(GetParam() == DeviceKind::Phone ? drive->Key("down enter") : drive->Click("塔诺一下"));
    ASSERT_TRUE(drive->Type(portal.Origin() + "/sample/text.gbza"));
    ASSERT_TRUE(drive->Key("enter"));
    EXPECT_TRUE(drive->Wait("靠右"));
}

TEST_P(StartPageTest, WithoutAPortalTheSearchBoxOpensAnAddressOnAWapHostAndNoOther)
{
    const Nginx site;
    site.Publish("deck.wml", "<?xml version='1.0'?><wml><card title='直达'><p>直接取来</p></card></wml>");
    const std::string port = site.Address().substr(site.Address().find(':'));
    ASSERT_TRUE(LaunchWithoutThePortal());
    ASSERT_TRUE(drive->Wait("塔诺一下"));
    // On the keypad the search box stays marked after its first use.
    const auto open = [&](const std::string& address, std::string_view keys) {
        const bool opened = GetParam() == DeviceKind::Phone ? drive->Key(keys) : drive->Click("塔诺一下");
        return opened && drive->Type(address) && drive->Key("enter");
    };

    // The same deck at another host would come through the transcoding service.
    ASSERT_TRUE(open("http://127.0.0.1" + port + "/deck.wml", "down enter"));
    ASSERT_TRUE(drive->Wait("对方网站无应答。"));
    ASSERT_TRUE(drive->Key("soft2"));
    EXPECT_FALSE(drive->Shows("直接取来"));

    ASSERT_TRUE(open("http://wap.localhost" + port + "/deck.wml", "enter"));
    EXPECT_TRUE(drive->Wait("直接取来"));
}

} // namespace
