/*
 * Takes the browser's own screens, such as search, history, bookmarks and settings, through whole
 * tasks on a keypad phone and a touch screen. Commands open a screen, keys and clicks work it, and
 * the texts shown, the portal's list of requests or the settings file tell the outcome. Several
 * tests call Start a second time halfway, so that what they check next must have been stored and
 * not just kept in memory.
 */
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

    // The results of the three steps are dropped: if one fails, the page with these words does not
    // appear and the wait fails in its place. The wait also makes sure that the page is there
    // before the next search.
    AssertionResult Search(const std::string& words)
    {
        drive->Command(ViewCommand::Search);
        drive->Type(words);
        drive->Key("enter");
        return drive->Wait("搜索“" + words + "”");
    }

    int TopOf(std::string_view text) { return drive->Find(text).value().rect.top; }

    /// Picks `item` from the menu of the left soft key.
    AssertionResult Menu(std::string_view item)
    {
        // Without the menu the item could be clicked elsewhere on the screen, so a failed key is
        // returned as it is.
        AssertionResult opened = drive->Key("soft1");
        return opened ? drive->Click(item) : opened;
    }
};

INSTANTIATE_TEST_SUITE_P(, ScreensTest, testing::Values(DeviceKind::Phone, DeviceKind::TouchVga));

TEST_P(ScreensTest, SearchWordsReachThePortalAndAreSuggestedNextTime)
{
    ASSERT_TRUE(Search("a b"));
    ASSERT_TRUE(Search("c&d+1%"));
    ASSERT_TRUE(Search("what?"));
    // Characters with a meaning of their own in an address; as the page that comes back repeats
    // the words, each of them must survive the way there.
    ASSERT_TRUE(Search("a=b;\"<>\\^`{|}[]~"));
    // Its bytes in the code page read as UTF-8 too.
    ASSERT_TRUE(Search("图片"));
    // The blank at the end is the one behind the address in the request line, so nothing may
    // follow the word.
    EXPECT_THAT(portal.Requests(), Contains(HasSubstr("/sweb.gbza?word=a%20b ")));
    EXPECT_THAT(portal.Requests(), Contains(HasSubstr("/sweb.gbza?word=%CD%BC%C6%AC ")));

    ASSERT_TRUE(Start());
    ASSERT_TRUE(drive->Command(ViewCommand::Search));
    ASSERT_TRUE(drive->Click("a b"));
    // The click on the suggestion has put the words into the field; this one sends them.
    ASSERT_TRUE(drive->Click("网页搜索"));
    EXPECT_TRUE(drive->Wait("搜索“a b”"));
}

TEST_P(ScreensTest, APageIsOpenedAgainFromTheHistoryAndFromABookmark)
{
    ASSERT_TRUE(Search("A"));
    ASSERT_TRUE(Search("B"));
    // Visits A once more after B, so that the history has to go by the last visit and put A on
    // top.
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
    // The click has just selected the bookmark, and Enter opens it.
    ASSERT_TRUE(drive->Key("enter"));
    EXPECT_TRUE(drive->Wait("搜索“A”"));
}

TEST_P(ScreensTest, ClearingTheHistoryEmptiesTheStartPagesList)
{
    ASSERT_TRUE(Search("A"));
    ASSERT_TRUE(drive->Command(ViewCommand::Home));
    // The start page grows for a while as its parts come in, and the bottom moves with it.
    ASSERT_TRUE(Eventually(
        [this] { return drive->Command(ViewCommand::ScrollToBottom) && drive->Shows("最近浏览"); }));
    ASSERT_TRUE(drive->Click("最近浏览"));
    ASSERT_TRUE(drive->Command(ViewCommand::ScrollToBottom));
    // The entry is seen in the list before the clearing, so that its absence afterwards means
    // something.
    ASSERT_TRUE(drive->Wait("搜索：A"));

    ASSERT_TRUE(drive->Command(ViewCommand::History));
    ASSERT_TRUE(drive->Key("soft1 soft1 soft2"));
    EXPECT_TRUE(drive->Wait("暂无历史记录"));
    EXPECT_FALSE(drive->Shows("搜索：A"));
}

TEST_P(ScreensTest, ABookmarkIsAddedPutInANewFolderMovedOpenedAndDeleted)
{
    ASSERT_TRUE(OpenSample("text", "靠右"));
    ASSERT_TRUE(drive->Command(ViewCommand::AddBookmark));
    ASSERT_TRUE(drive->Wait("文字与排版"));
    ASSERT_TRUE(drive->Key("soft1"));

    ASSERT_TRUE(drive->Command(ViewCommand::Bookmarks));
    ASSERT_TRUE(drive->Wait("文字与排版"));
    ASSERT_TRUE(Menu("管理") && drive->Click("新增目录"));
    // Enter opens the field for the name and closes it again; the soft key then confirms the
    // folder.
    ASSERT_TRUE(drive->Key("enter") && drive->Type("新闻") && drive->Key("enter soft1"));
    ASSERT_TRUE(drive->Wait("新闻"));
    EXPECT_LT(TopOf("新闻"), TopOf("文字与排版"));

    // The bookmark is the row below the new folder; the folder is the second choice of the list.
    ASSERT_TRUE(drive->Key("down down"));
    ASSERT_TRUE(Menu("移至") && drive->Key("enter down enter soft1"));
    EXPECT_TRUE(Eventually([this] { return !drive->Shows("文字与排版"); }));

    ASSERT_TRUE(drive->Click("新闻"));
    // The first click selects the bookmark and the second opens it.
    ASSERT_TRUE(drive->Click("文字与排版") && drive->Click("文字与排版"));
    ASSERT_TRUE(drive->Wait("靠右"));

    // The first tap on a bookmark only selects it.
    ASSERT_TRUE(drive->Command(ViewCommand::Bookmarks));
    ASSERT_TRUE(drive->Click("新闻") && drive->Click("文字与排版"));
    // Refusing must leave the bookmark in place, which the wait below checks before the deletion
    // is confirmed.
    ASSERT_TRUE(Menu("删除") && drive->Wait("确认删除书签\"文字与排版\"？") && drive->Click("否"));
    ASSERT_TRUE(drive->Wait("文字与排版"));
    ASSERT_TRUE(Menu("删除") && drive->Click("是"));
    EXPECT_TRUE(Eventually([this] { return !drive->Shows("文字与排版"); }));
    ASSERT_TRUE(drive->Key("soft2"));

    // The folder was stored, and the bookmark is gone from it; the recent folder keeps its copy.
    ASSERT_TRUE(Start());
    ASSERT_TRUE(drive->Command(ViewCommand::Bookmarks));
    // The row that leads back up shows that the folder is open; without this wait the bookmark
    // might be missing just because the list is not there yet.
    ASSERT_TRUE(drive->Click("新闻") && drive->Wait("..."));
    EXPECT_FALSE(drive->Shows("文字与排版"));
    ASSERT_TRUE(drive->Click("...") && drive->Click("最近的书签"));
    EXPECT_TRUE(drive->Wait("文字与排版"));
}

TEST_P(ScreensTest, CancellingTheSettingsAsksFirstOnlyWhenSomethingChanged)
{
    ASSERT_TRUE(drive->Command(ViewCommand::Settings));
    ASSERT_TRUE(drive->Wait("平滑"));
    ASSERT_TRUE(drive->Key("soft2"));
    ASSERT_TRUE(drive->Wait("今日要闻"));
    EXPECT_FALSE(drive->Shows("您还没有保存，是否保存？"));

    const std::filesystem::path kSettings = kAppFolder / "Data/Setting.ini";
    // The file's whole content is the measure: whatever the screen says, it must stay the same
    // until a change is saved.
    const std::string before = Read(kSettings);
    const auto change = [this] {
        drive->Command(ViewCommand::Settings);
        drive->Wait("平滑");
        const RECT label = drive->Find("平滑").value().rect;
        // The box to tick has no text and is hit 8 pixels left of its label.
        return drive->Tap({label.left - 8, label.Centre().y});
    };
    ASSERT_TRUE(change());
    // Back takes the question away and leaves the settings as they were changed.
    ASSERT_TRUE(drive->Key("soft2") && drive->Wait("您还没有保存，是否保存？"));
    ASSERT_TRUE(drive->Key("back"));
    EXPECT_FALSE(drive->Shows("您还没有保存，是否保存？"));
    EXPECT_TRUE(drive->Shows("平滑"));
    EXPECT_EQ(Read(kSettings), before);
    ASSERT_TRUE(drive->Key("soft2") && drive->Wait("您还没有保存，是否保存？"));
    ASSERT_TRUE(drive->Click("否"));
    ASSERT_TRUE(drive->Wait("今日要闻"));
    EXPECT_EQ(Read(kSettings), before);

    // The first change was dropped, so this one starts from the stored state again and makes a
    // real difference; after a kept change it would undo it and leave nothing to ask about.
    ASSERT_TRUE(change());
    ASSERT_TRUE(drive->Key("soft2") && drive->Click("是") && drive->Wait("保存成功！"));
    const std::string saved = Read(kSettings);
    EXPECT_NE(saved, before);
    ASSERT_TRUE(drive->Key("soft2"));

    // Restoring the defaults saves them, which leaves nothing to ask about.
    ASSERT_TRUE(drive->Command(ViewCommand::Settings));
    ASSERT_TRUE(Menu("恢复默认设置") && drive->Click("是") && drive->Wait("系统默认"));
    // Compared with the saved state and not with the first one, as the defaults may well equal
    // that.
    EXPECT_NE(Read(kSettings), saved);
    ASSERT_TRUE(drive->Key("soft2"));
    ASSERT_TRUE(drive->Wait("今日要闻"));
    EXPECT_FALSE(drive->Shows("您还没有保存，是否保存？"));
}

TEST_P(ScreensTest, BackDismissesTheTrafficPromptAsItDoesTheOthers)
{
    ASSERT_TRUE(drive->Command(ViewCommand::ShowTraffic));
    ASSERT_TRUE(drive->Wait("累计发送"));
    ASSERT_TRUE(drive->Key("back"));
    EXPECT_FALSE(drive->Shows("累计发送"));
    EXPECT_TRUE(drive->Shows("今日要闻"));
}

} // namespace
