#include "support/BrowserTest.h"
#include "ui/ViewCommand.h"

#include <gmock/gmock.h>

using testing::AssertionResult;
using testing::Contains;
using testing::HasSubstr;

namespace {

class ScreensTest : public BrowserTestOnDevices {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    AssertionResult Search(const std::string& words)
    {
        drive->Command(ViewCommand::Search);
        drive->Type(words);
        drive->Key("enter");
        return drive->Wait("搜索“" + words + "”");
    }

    int TopOf(std::string_view text) { return drive->Find(text).value().rect.top; }
};

INSTANTIATE_TEST_SUITE_P(, ScreensTest, testing::Values(DeviceKind::Phone, DeviceKind::TouchVga));

TEST_P(ScreensTest, SearchWordsReachThePortalAndAreSuggestedNextTime)
{
    ASSERT_TRUE(Search("a b"));
    ASSERT_TRUE(Search("c&d+1%"));
    EXPECT_THAT(portal.Requests(), Contains(HasSubstr("/sweb.gbza?word=a%20b ")));

    ASSERT_TRUE(Start());
    ASSERT_TRUE(drive->Command(ViewCommand::Search));
    ASSERT_TRUE(drive->Click("a b"));
    ASSERT_TRUE(drive->Click("网页搜索"));
    EXPECT_TRUE(drive->Wait("搜索“a b”"));
}

TEST_P(ScreensTest, APageIsOpenedAgainFromTheHistoryAndFromABookmark)
{
    ASSERT_TRUE(Search("A"));
    ASSERT_TRUE(Search("B"));
    ASSERT_TRUE(Search("A"));
    ASSERT_TRUE(drive->Command(ViewCommand::AddBookmark));
    ASSERT_TRUE(drive->Click("确定"));

    ASSERT_TRUE(Start());
    ASSERT_TRUE(drive->Command(ViewCommand::History));
    ASSERT_TRUE(drive->Wait("清除"));
    EXPECT_LT(TopOf("搜索：A"), TopOf("搜索：B"));
    ASSERT_TRUE(drive->Click("搜索：B"));
    ASSERT_TRUE(drive->Wait("搜索“B”"));

    ASSERT_TRUE(drive->Command(ViewCommand::Bookmarks));
    ASSERT_TRUE(drive->Click("搜索：A"));
    ASSERT_TRUE(drive->Key("enter"));
    EXPECT_TRUE(drive->Wait("搜索“A”"));
}

TEST_P(ScreensTest, ClearingTheHistoryEmptiesTheStartPagesList)
{
    ASSERT_TRUE(Search("A"));
    ASSERT_TRUE(drive->Command(ViewCommand::Home));
    ASSERT_TRUE(drive->Command(ViewCommand::ScrollToBottom));
    ASSERT_TRUE(drive->Click("最近浏览"));
    ASSERT_TRUE(drive->Command(ViewCommand::ScrollToBottom));
    ASSERT_TRUE(drive->Wait("搜索：A"));

    ASSERT_TRUE(drive->Command(ViewCommand::History));
    ASSERT_TRUE(drive->Key("soft1 soft1 soft2"));
    EXPECT_TRUE(drive->Wait("暂无历史记录"));
    EXPECT_FALSE(drive->Shows("搜索：A"));
}

} // namespace
